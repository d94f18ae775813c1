// The damaged archives kept as files: each is extracted into a fresh folder
// and must give the messages and files that damaged/expected.tsv lists,
// create nothing outside the destination, stay within the stated output
// bounds, and end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "tests/support/test_support.h"

namespace {

using namespace testing_support;
namespace fs = std::filesystem;

struct ExpectedFile {
    uintmax_t Size;
    uintmax_t Bound;  // the most that the damage can make the extractor write
};

struct Expectation {
    bool WithoutDestination = false;    // extracted into the current folder, as when no folder is named
    std::vector<std::string> FileSpecs;  // the FILESPECs; none selects the whole root
    std::vector<std::string> Messages;  // every message, in order
    std::map<std::string, ExpectedFile> Files;  // the destination's contents
    std::vector<std::string> Absent;    // paths that must not exist, before or after
};

// %HH stands for the byte HH: names and messages may hold any byte, and the
// manifest's own tabs and line ends must not appear in them.
std::string Unescape(const std::string& text) {
    std::string out;
    for (std::size_t k = 0; k < text.size(); ++k) {
        if (text[k] == '%' && k + 2 < text.size()) {
            out += static_cast<char>(std::stoi(text.substr(k + 1, 2), nullptr, 16));
            k += 2;
        } else {
            out += text[k];
        }
    }
    return out;
}

// How many bytes of a well-formed UTF-8 character start at At; 0 if none does.
std::size_t Utf8Length(const std::string& text, std::size_t at) {
    const auto c = static_cast<unsigned char>(text[at]);
    const std::size_t n = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
    if (n == 0 || at + n > text.size()) return 0;
    for (std::size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(text[at + k]) & 0xC0) != 0x80) return 0;
    return n;
}

// The manifest's form of a text: control bytes, '%' and bytes that are not
// UTF-8 as %HH, the rest as it is.
std::string Escape(const std::string& text) {
    std::string out;
    for (std::size_t k = 0; k < text.size();) {
        const auto c = static_cast<unsigned char>(text[k]);
        const std::size_t n = Utf8Length(text, k);
        if (n == 0 || c == '%' || c < 0x20 || c == 0x7F) {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
            ++k;
        } else {
            out += text.substr(k, n);
            k += n;
        }
    }
    return out;
}

// Rows: ARCHIVE, a kind, then the kind's fields, separated by tabs.
//   nodestination                  no destination is named (see the test)
//   filespec PATTERN               one FILESPEC, in order
//   message  COUNT  TEXT           TEXT reported COUNT times in a row
//   file     NAME   SIZE  BOUND    a file of the destination
//   absent   PATH                  a path outside the destination
// Lines starting with # are comments.
struct ManifestData {
    std::vector<std::string> Archives;  // in the order of their first row
    std::map<std::string, Expectation> Expected;
};

ManifestData ReadManifest() {
    std::ifstream in(FixturePath("damaged/expected.tsv"));
    if (!in) throw std::runtime_error("no damaged/expected.tsv");
    ManifestData manifest;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> field;
        std::istringstream row(line);
        for (std::string f; std::getline(row, f, '\t');) field.push_back(f);
        if (!manifest.Expected.count(field.at(0))) manifest.Archives.push_back(field[0]);
        Expectation& e = manifest.Expected[field[0]];
        const std::string& kind = field.at(1);
        if (kind == "nodestination") {
            e.WithoutDestination = true;
        } else if (kind == "filespec") {
            e.FileSpecs.push_back(Unescape(field.at(2)));
        } else if (kind == "message") {
            e.Messages.insert(e.Messages.end(), std::stoul(field.at(2)), Unescape(field.at(3)));
        } else if (kind == "file") {
            e.Files[Unescape(field.at(2))] = {std::stoull(field.at(3)), std::stoull(field.at(4))};
        } else if (kind == "absent") {
            e.Absent.push_back(Unescape(field.at(2)));
        } else {
            throw std::runtime_error("unknown row kind in damaged/expected.tsv: " + kind);
        }
    }
    return manifest;
}

const ManifestData& Manifest() {
    static const ManifestData manifest = ReadManifest();
    return manifest;
}

// What a run gave, written as manifest rows, for a failure to show.
std::string ActualRows(const std::string& archive, const std::vector<std::string>& messages,
                       const std::map<std::string, uintmax_t>& files) {
    std::ostringstream rows;
    for (std::size_t k = 0; k < messages.size();) {
        std::size_t n = 1;
        while (k + n < messages.size() && messages[k + n] == messages[k]) ++n;
        rows << archive << "\tmessage\t" << n << '\t' << Escape(messages[k]) << '\n';
        k += n;
    }
    for (const auto& [name, size] : files) rows << archive << "\tfile\t" << Escape(name) << '\t' << size << '\n';
    return rows.str();
}

// The Files property: the FILESPECs separated by the character with code 1.
std::string Joined(const std::vector<std::string>& fileSpecs) {
    std::string files;
    for (const std::string& f : fileSpecs) files += f + '\x01';
    return files;
}

class Replay : public ::testing::TestWithParam<std::string> {};

// The archive lies in box/, beside the destination box/out/, so that a name
// with one or two ".." segments would land inside the temporary folder,
// where the walk over it finds it. Without a destination the extraction
// runs inside box/out/ with the archive named as ../ARCHIVE: an absolute
// name would then reach the root of the file system, where the absent
// paths are looked for.
TEST_P(Replay, GivesTheManifestsMessagesAndFilesAndNothingOutsideTheDestination) {
    const std::string archive = GetParam();
    const Expectation& want = Manifest().Expected.at(archive);
    TempDir dir;
    const fs::path out = fs::path(dir.Path()) / "box" / "out";
    fs::create_directories(out);
    fs::copy_file(FixturePath("damaged/" + archive), out.parent_path() / archive);
    for (const std::string& path : want.Absent) ASSERT_FALSE(Exists(path)) << path << " exists before the run";

    fs::current_path(want.WithoutDestination ? out : out.parent_path());
    const ExtractResult r = want.WithoutDestination ? ExtractWith("../" + archive, "", Joined(want.FileSpecs))
                                                    : ExtractWith(archive, "out", Joined(want.FileSpecs));

    EXPECT_TRUE(r.Completed);
    std::map<std::string, uintmax_t> made;
    for (const fs::directory_entry& entry : fs::directory_iterator(out)) {
        ASSERT_TRUE(entry.is_regular_file()) << Escape(entry.path().string());
        made[entry.path().filename().string()] = entry.file_size();
    }
    const std::string actual = ActualRows(archive, r.Messages, made);
    EXPECT_EQ(r.Messages, want.Messages) << actual;
    EXPECT_EQ(made.size(), want.Files.size()) << actual;
    for (const auto& [name, expected] : want.Files) {
        const auto found = made.find(name);
        if (found == made.end()) {
            ADD_FAILURE() << "missing " << Escape(name) << '\n' << actual;
            continue;
        }
        EXPECT_EQ(found->second, expected.Size) << Escape(name);
        EXPECT_LE(found->second, expected.Bound) << Escape(name);
    }
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(dir.Path())) {
        const std::string relative = fs::relative(entry.path(), dir.Path()).string();
        const bool inside = relative == "box" || relative == "box/" + archive || relative.rfind("box/out", 0) == 0;
        EXPECT_TRUE(inside) << "outside the destination: " << Escape(relative);
    }
    for (const std::string& path : want.Absent) EXPECT_FALSE(Exists(path)) << path;
}

INSTANTIATE_TEST_SUITE_P(DamagedFixtures, Replay, ::testing::ValuesIn(Manifest().Archives),
                         [](const ::testing::TestParamInfo<std::string>& info) { return TestNameOfFile(info.param); });

// No archive in the folder goes unchecked, and none is listed without its file.
TEST(DamagedFixturesManifest, ListsEveryArchiveOfTheFolder) {
    std::vector<std::string> onDisk;
    for (const fs::directory_entry& entry : fs::directory_iterator(FixturePath("damaged")))
        if (entry.path().extension() == ".zip") onDisk.push_back(entry.path().filename().string());
    std::vector<std::string> listed = Manifest().Archives;
    std::sort(onDisk.begin(), onDisk.end());
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(onDisk, listed);
}

}  // namespace
