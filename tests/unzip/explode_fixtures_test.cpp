// Imploded data written by other compressors: every imploded entry of the
// legacy archives, as their manifest lists them, and bare imploded streams
// with their expected output.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "tests/support/test_support.h"

namespace {

using namespace testing_support;

// Runs imploded data from fixture files through the extractor and compares the results with known
// sizes, CRCs or bytes. The manifest drives the archive half: its rows are grouped by archive, the
// group names become the test parameters, and each test looks its own group up again. An archive
// is extracted whole into a temporary folder, and the files found there are matched with the rows.
// Raw streams have no archive, so their flags stand in a table here and their output is compared
// byte for byte.
struct ImplodedEntry {
    std::string Name;  // as the manifest shows it (read as CP437)
    uint32_t Size;
    uint32_t Crc32;
};

// The imploded entries of the manifest, by archive.
std::map<std::string, std::vector<ImplodedEntry>> ImplodedEntries() {
    // If the manifest can't be opened, the map stays empty and no archive is listed; the count of
    // 156 at the end then fails.
    std::ifstream in(FixturePath("legacy/manifest.tsv"));
    std::map<std::string, std::vector<ImplodedEntry>> entries;
    std::string line;
    std::getline(in, line);  // column names
    while (std::getline(in, line)) {
        std::vector<std::string> field;
        std::istringstream row(line);
        for (std::string f; std::getline(row, f, '\t');) field.push_back(f);
        // archive, index, name, method, method name, flags (2), sizes (2), CRC-32, ...
        if (field.size() < 10 || field[3] != "6") continue;
        // The second size is the one compared with the extracted file. The CRC is parsed as
        // hexadecimal, so "10" means 16.
        entries[field[0]].push_back({field[2], static_cast<uint32_t>(std::stoul(field[8])),
                                     static_cast<uint32_t>(std::stoul(field[9], nullptr, 16))});
    }
    return entries;
}

std::vector<std::string> ImplodeArchives() {
    std::vector<std::string> names;
    for (const auto& [archive, entries] : ImplodedEntries()) names.push_back(archive);
    return names;
}

class ImplodedArchive : public ::testing::TestWithParam<std::string> {};

// Entries are told apart by size and CRC: some names are stored in a code
// page other than the manifest's.
TEST_P(ImplodedArchive, EveryImplodedEntryExtractsToItsSizeAndCrc) {
    // The map is a temporary, so the vector must be copied out of it: a reference would dangle
    // after this statement.
    const std::vector<ImplodedEntry> expected = ImplodedEntries().at(GetParam());
    TempDir dir;
    std::filesystem::copy_file(FixturePath("legacy/" + GetParam()), "A.ZIP");
    // Entries in folders need the folders, and a pattern of their own each.
    std::set<std::string> specs{"*.*"};
    // An entry A/B/C.TXT creates A/B and adds the pattern A/B\*.*; the set keeps one pattern for a
    // folder with several entries.
    for (const ImplodedEntry& e : expected) {
        const std::size_t slash = e.Name.rfind('/');
        if (slash == std::string::npos) continue;
        std::filesystem::create_directories(e.Name.substr(0, slash));
        specs.insert(e.Name.substr(0, slash) + "\\*.*");
    }
    std::string files;
    // Patterns are joined by the byte 1, with none before the first.
    for (const std::string& spec : specs) files += (files.empty() ? "" : "\x01") + spec;
    const ExtractResult r = ExtractWith("A.ZIP", "", files);
    EXPECT_TRUE(r.Completed);
    // These words come from the messages for a bad tree, a bad code and lack of memory. Other
    // messages are let through here.
    for (const std::string& m : r.Messages) {
        EXPECT_EQ(m.find("strom"), std::string::npos) << m;
        EXPECT_EQ(m.find("kódování"), std::string::npos) << m;
        EXPECT_EQ(m.find("rozpnutí"), std::string::npos) << m;
    }

    // A multiset, because two entries with equal contents must be matched by two files.
    std::multiset<std::pair<uint32_t, uint32_t>> outputs;
    for (const auto& file : std::filesystem::recursive_directory_iterator(".")) {
        if (!file.is_regular_file() || file.path().filename() == "A.ZIP") continue;
        const Bytes data = ReadFile(file.path().string());
        outputs.insert({static_cast<uint32_t>(data.size()), writers::Crc32Of(data)});
    }
    for (const ImplodedEntry& e : expected) {
        const auto found = outputs.find({e.Size, e.Crc32});
        EXPECT_NE(found, outputs.end()) << e.Name;
        // Erasing by iterator uses up one file, not all its equals. The check is needed because a
        // failed EXPECT goes on, and end() can't be erased.
        if (found != outputs.end()) outputs.erase(found);
    }
}

INSTANTIATE_TEST_SUITE_P(Legacy, ImplodedArchive, ::testing::ValuesIn(ImplodeArchives()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             // GoogleTest wants letters, digits and underscores in test names, so
                             // a-b.zip becomes a_b_zip.
                             std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
                             return name;
                         });

// In Flags, 2 means seven low distance bits instead of six and 4 adds a literal tree, so 6 means
// both.
struct RawStream {
    const char* Stream;
    uint16_t Flags;
    const char* Expected;
};

void PrintTo(const RawStream& s, std::ostream* os) { *os << s.Stream; }

class ImplodedRawStream : public ::testing::TestWithParam<RawStream> {};

TEST_P(ImplodedRawStream, DecodesToTheExpectedBytes) {
    const RawStream& s = GetParam();
    const Bytes expected = ReadFile(FixturePath(std::string("legacy/raw/") + s.Expected));
    const Bytes stream = ReadFile(FixturePath(std::string("legacy/raw/") + s.Stream));
    TempDir dir;
    const EntryRun run = RunEntryOf(6, s.Flags, stream, expected);
    // The streamed part is evaluated only when the check fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(run.Messages.empty()) << run.Messages.front();
    EXPECT_EQ(run.Output, expected);
}

INSTANTIATE_TEST_SUITE_P(Legacy, ImplodedRawStream,
                         ::testing::Values(RawStream{"mzx-CN_S.CHR.implode", 0, "mzx-CN_S.CHR"},
                                           RawStream{"mzx-freaksof.implode", 0, "mzx-FREAKSOF.MZX"},
                                           RawStream{"mzx-dch1.implode", 6, "mzx-dch1.txt"},
                                           RawStream{"zip2-implode_hamlet_256.bin", 0, "zip2-implode_hamlet_256.out"}));

TEST(ImplodedFixtures, ManifestListsEveryImplodedEntry) {
    std::size_t count = 0;
    for (const auto& [archive, entries] : ImplodedEntries()) count += entries.size();
    EXPECT_EQ(count, 156u);
}

}  // namespace
