// mkzip: builds a PKZIP 1.x archive from files with the project's own
// compressors. The entries carry a fixed date and time, so the same files
// always give the same archive, byte for byte.
//
//   mkzip [-m METHOD] [-t YYYY-MM-DD-HH-MM] OUT.zip FILE...
//
// METHOD: stored, shrink, reduce1 .. reduce4, implode0, implode2, implode4,
// implode6 (the number is the header's flags: bit 1 the 8192-byte window,
// bit 2 the literal tree). Entry names are the files' own names.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>

#include "tools/writers/legacy_methods.h"

namespace {

struct MethodChoice {
    uint16_t Method;
    uint16_t Flags;
};

const std::map<std::string, MethodChoice> Methods = {
    {"stored", {0, 0}},   {"shrink", {1, 0}},   {"reduce1", {2, 0}},  {"reduce2", {3, 0}},
    {"reduce3", {4, 0}},  {"reduce4", {5, 0}},  {"implode0", {6, 0}}, {"implode2", {6, 2}},
    {"implode4", {6, 4}}, {"implode6", {6, 6}},
};

int Usage() {
    std::cerr << "usage: mkzip [-m METHOD] [-t YYYY-MM-DD-HH-MM] OUT.zip FILE...\n"
                 "METHOD: stored shrink reduce1..reduce4 implode0 implode2 implode4 implode6\n";
    return 64;
}

bool ReadFile(const std::string& path, writers::Bytes& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

std::string BaseName(const std::string& path) {
    std::string::size_type slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

int main(int argc, char** argv) {
    MethodChoice choice{0, 0};
    int year = 1993, month = 1, day = 1, hour = 12, minute = 0;
    int arg = 1;
    for (; arg < argc && argv[arg][0] == '-'; ++arg) {
        if (std::strcmp(argv[arg], "-m") == 0 && arg + 1 < argc) {
            auto found = Methods.find(argv[++arg]);
            if (found == Methods.end()) return Usage();
            choice = found->second;
        } else if (std::strcmp(argv[arg], "-t") == 0 && arg + 1 < argc) {
            if (std::sscanf(argv[++arg], "%d-%d-%d-%d-%d", &year, &month, &day, &hour, &minute) != 5) return Usage();
        } else {
            return Usage();
        }
    }
    if (argc - arg < 2) return Usage();
    const std::string outPath = argv[arg++];
    std::vector<writers::ZipEntry> entries;
    for (; arg < argc; ++arg) {
        writers::Bytes data;
        if (!ReadFile(argv[arg], data)) {
            std::cerr << "mkzip: cannot read " << argv[arg] << '\n';
            return 1;
        }
        writers::ZipEntry e = writers::CompressedEntry(BaseName(argv[arg]), data, choice.Method, choice.Flags);
        e.ModDate = static_cast<uint16_t>((year - 1980) << 9 | month << 5 | day);
        e.ModTime = static_cast<uint16_t>(hour << 11 | minute << 5);
        entries.push_back(std::move(e));
    }
    const writers::Bytes archive = writers::BuildZip(entries);
    std::ofstream out(outPath, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(archive.data()), static_cast<std::streamsize>(archive.size()));
    if (!out) {
        std::cerr << "mkzip: cannot write " << outPath << '\n';
        return 1;
    }
    return 0;
}
