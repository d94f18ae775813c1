// Entries decoded on several threads (--jobs 4) give what one thread gives
// (--jobs 1): the same files with the same bytes, modes and times, the same
// standard output and error, in the same order, and the same exit status.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "tests/support/test_support.h"
#include "tests/tools/cli_run.h"
#include "tests/tools/same_outcome.h"

namespace {

using namespace testing_support;
using namespace cli_testing;
namespace fs = std::filesystem;

std::vector<std::string> AllFixtures() {
    std::vector<std::string> all;
    for (const char* folder : {"legacy", "damaged"})
        for (const std::string& name : FixtureArchives(folder)) all.push_back(std::string(folder) + "/" + name);
    return all;
}

class ParallelFixtures : public ::testing::TestWithParam<std::string> {};

TEST_P(ParallelFixtures, ExtractionAndTestAsOnOneThread) {
    TempDir dir;
    const std::string archive = FixturePath(GetParam());
    const std::string name = fs::path(archive).filename().string();
    ExpectSameOutcome(RunInBox("one", archive, {"--jobs", "1", name, "-d", "out"}),
                      RunInBox("four", archive, {"--jobs", "4", name, "-d", "out"}));
    ExpectSameOutcome(RunInBox("one-t", archive, {"--jobs=1", "-t", name}),
                      RunInBox("four-t", archive, {"--jobs=4", "-t", name}));
}

INSTANTIATE_TEST_SUITE_P(Fixtures, ParallelFixtures, ::testing::ValuesIn(AllFixtures()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             return TestNameOfFile(info.param.substr(0, info.param.find('/'))) + "_" +
                                    TestNameOfFile(fs::path(info.param).filename().string());
                         });

// An archive whose entries end at different times on different threads:
// long and short ones, bad CRC-32s, a method without a decoder, a folder,
// the same name twice, and files that are there already.
Bytes MixedArchive() {
    std::vector<writers::ZipEntry> entries;
    for (int k = 0; k < 40; ++k) {
        const std::string name = "f" + std::to_string(k) + ".txt";
        const std::size_t size = k % 7 == 0 ? 700000 + static_cast<std::size_t>(k) : 50 + static_cast<std::size_t>(k);
        writers::ZipEntry e = writers::StoredEntry(name, Bytes(size, static_cast<uint8_t>('a' + k % 26)));
        if (k % 5 == 3) e = WithBadCrc(e);
        e.ModTime = static_cast<uint16_t>(k << 5);
        entries.push_back(e);
        if (k == 10) entries.push_back(OfMethod("odd.bin", 9));
        if (k == 20) entries.push_back(writers::StoredEntry("sub/", {}));
        if (k == 25) entries.push_back(writers::StoredEntry("f0.txt", BytesOf("the second f0")));
    }
    return writers::BuildZip(entries);
}

// Where nobody can answer the question, the files that are there are kept
// and reported: in the archive's order, among the other entries' messages.
TEST(ParallelRun, KeptFilesAndMessagesInArchiveOrder) {
    TempDir dir;
    WriteFile("mixed.zip", MixedArchive());
    const auto existing = [] {
        fs::create_directory("out");
        // Of one time in every run, so that the kept files compare.
        for (const char* name : {"f2.txt", "f7.txt", "f13.txt", "f33.txt"}) {
            WriteFile(std::string("out/") + name, "old");
            fs::last_write_time(std::string("out/") + name, fs::file_time_type());
        }
    };
    for (const std::vector<std::string>& options :
         {std::vector<std::string>{}, std::vector<std::string>{"-o"}, std::vector<std::string>{"-n"}}) {
        SCOPED_TRACE(::testing::PrintToString(options));
        std::vector<std::string> one = {"--jobs", "1", "mixed.zip", "-d", "out"};
        std::vector<std::string> four = {"--jobs", "4", "mixed.zip", "-d", "out"};
        one.insert(one.end(), options.begin(), options.end());
        four.insert(four.end(), options.begin(), options.end());
        const Outcome a = RunInBox("one" + std::to_string(options.size()) + (options.empty() ? "" : options[0]),
                                   "mixed.zip", one, existing);
        const Outcome b = RunInBox("four" + std::to_string(options.size()) + (options.empty() ? "" : options[0]),
                                   "mixed.zip", four, existing);
        ExpectSameOutcome(a, b);
        EXPECT_NE(b.Result.Err.find("f3.txt has a bad CRC"), std::string::npos) << b.Result.Err;
    }
    const Outcome asked = RunInBox("asked", "mixed.zip", {"--jobs", "4", "mixed.zip", "-d", "out"}, existing);
    const std::size_t f2 = asked.Result.Err.find("out/f2.txt exists already");
    const std::size_t f3 = asked.Result.Err.find("f3.txt has a bad CRC");
    const std::size_t f7 = asked.Result.Err.find("out/f7.txt exists already");
    const std::size_t twice = asked.Result.Err.find("out/f0.txt exists already");
    ASSERT_NE(twice, std::string::npos) << asked.Result.Err;
    EXPECT_TRUE(f2 < f3 && f3 < f7 && f7 < twice) << asked.Result.Err;
    EXPECT_NE(asked.Tree.at("f0.txt").find(" 700000 "), std::string::npos);
}

// A full disk ends the run in the entry where one thread meets it: its
// message comes after those of the entries before it, its file stays as far
// as it was written, and no later entry leaves a file.
TEST(ParallelRun, AFullDiskEndsTheRunAsOnOneThread) {
    TempDir dir;
    std::vector<writers::ZipEntry> entries;
    for (int k = 0; k < 8; ++k)
        entries.push_back(writers::StoredEntry("f" + std::to_string(k) + ".bin",
                                               Bytes(k == 2 ? 900000 : 1000, static_cast<uint8_t>('a' + k))));
    WriteFile("full.zip", writers::BuildZip(entries));
    // Set once the archive is copied into the run's folder.
    std::optional<OutputFileLimit> limit;
    const auto full = [&] { limit.emplace(300000); };
    Outcome one = RunInBox("one", "full.zip", {"--jobs", "1", "full.zip", "-d", "out"}, full);
    limit.reset();
    Outcome four = RunInBox("four", "full.zip", {"--jobs", "4", "full.zip", "-d", "out"}, full);
    limit.reset();
    ASSERT_EQ(one.Tree.count("f2.bin"), 1u);
    ASSERT_EQ(four.Tree.count("f2.bin"), 1u);
    // The file the disk filled keeps the time it was written at, which
    // differs from run to run; its mode and bytes compare.
    ForgetTime(one, "f2.bin");
    ForgetTime(four, "f2.bin");
    ExpectSameOutcome(one, four);
    EXPECT_EQ(four.Result.Status, 50) << four.Result.Err;
    EXPECT_EQ(four.Tree.count("f3.bin"), 0u);
}

TEST(ParallelRun, JobsMustBeAWholeNumberFromOne) {
    TempDir dir;
    WriteFile("a.zip", writers::BuildZip({writers::StoredEntry("a.txt", BytesOf("a"))}));
    for (const std::vector<std::string>& words : {std::vector<std::string>{"--jobs", "0", "a.zip"},
                                                  std::vector<std::string>{"--jobs=x", "a.zip"},
                                                  std::vector<std::string>{"a.zip", "--jobs"}}) {
        const CliResult r = RunTqunzip(words);
        EXPECT_EQ(r.Status, 10) << ::testing::PrintToString(words);
        EXPECT_NE(r.Err.find("--jobs needs a number"), std::string::npos) << r.Err;
    }
    EXPECT_EQ(RunTqunzip({"--jobs=3", "a.zip"}).Status, 0);
    EXPECT_EQ(ReadFile("a.txt"), BytesOf("a"));
}

}  // namespace
