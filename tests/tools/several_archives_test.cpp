// An ARCHIVE with wildcards: every archive it matches, in sorted order, each
// with its "Archive:" line, unzip's closing lines, the greatest status; and
// with --json one document per archive, each on a line of its own.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/test_support.h"
#include "tests/tools/cli_run.h"

namespace {

using namespace testing_support;
using namespace cli_testing;
namespace fs = std::filesystem;

// Two good archives, one with a CRC error (status 2), one of a method
// without a decoder (status 81), and a file the patterns leave alone.
class SeveralArchives : public ::testing::Test {
protected:
    void SetUp() override {
        WriteFile("b-good.zip", writers::BuildZip({writers::StoredEntry("b.txt", BytesOf("bee"))}));
        WriteFile("a-good.zip", writers::BuildZip({writers::StoredEntry("a.txt", BytesOf("ay")),
                                                   writers::StoredEntry("dir/", {})}));
        WriteFile("c-crc.zip", writers::BuildZip({WithBadCrc(writers::StoredEntry("c.txt", BytesOf("sea")))}));
        WriteFile("d-method.zip", writers::BuildZip({OfMethod("d.txt", 99)}));
        WriteFile("notes.txt", "not an archive");
    }
    TempDir dir_;
};

TEST_F(SeveralArchives, TestNamesEachInOrderAndClosesWithUnzipsCounts) {
    const CliResult r = RunTqunzip({"-t", "*.zip"});
    EXPECT_EQ(r.Status, 81);
    EXPECT_EQ(r.Out,
              "Archive:  a-good.zip\n"
              "    testing: a.txt                    OK\n"
              "    testing: dir/                     OK\n"
              "No errors detected in compressed data of a-good.zip.\n"
              "\n"
              "Archive:  b-good.zip\n"
              "    testing: b.txt                    OK\n"
              "No errors detected in compressed data of b-good.zip.\n"
              "\n"
              "Archive:  c-crc.zip\n"
              "    testing: c.txt                    error\n"
              "Errors detected in c-crc.zip: 1 of 1 tested entries.\n"
              "\n"
              "Archive:  d-method.zip\n"
              "    testing: d.txt                    skipped\n"
              "Errors detected in d-method.zip: 1 of 1 tested entries.\n"
              "\n"
              "2 archives were successfully processed.\n"
              "2 archives had fatal errors.\n");
    EXPECT_EQ(RunTqunzip({"-tq", "[ab]*.zip"}).Out,
              "No errors detected in compressed data of a-good.zip.\n"
              "No errors detected in compressed data of b-good.zip.\n"
              "\n"
              "2 archives were successfully processed.\n");
}

TEST_F(SeveralArchives, ExtractionNamesEachArchiveAndSaysTheCountsOnStandardError) {
    const CliResult r = RunTqunzip({"?-good.zip", "-d", "out"});
    EXPECT_EQ(r.Status, 0) << r.Err;
    EXPECT_EQ(r.Out, "Archive:  a-good.zip\n\nArchive:  b-good.zip\n");
    EXPECT_EQ(r.Err, "\n2 archives were successfully processed.\n");
    EXPECT_EQ(TreeOf("out"), (std::set<std::string>{"a.txt", "b.txt", "dir/"}));

    // Quiet leaves the archives unnamed, not the counts. A member that an
    // archive lacks is a fatal error there (11); a file kept, a warning.
    const CliResult again = RunTqunzip({"-qo", "?-good.zip", "-d", "out", "a.txt"});
    EXPECT_EQ(again.Status, 11);
    EXPECT_EQ(again.Out, "");
    EXPECT_EQ(again.Err, "\n1 archive was successfully processed.\n1 archive had fatal errors.\n");
    const CliResult kept = RunTqunzip({"-q", "?-good.zip", "-d", "out"});
    EXPECT_EQ(kept.Status, 1);
    EXPECT_EQ(kept.Err, "\n2 archives had warnings but no fatal errors.\n");

    const CliResult czech = RunTqunzip(CliRun{{"-o", "?-good.zip", "-d", "out"}, "cs_CZ.UTF-8"});
    EXPECT_EQ(czech.Err, "\nBez chyb zpracované archivy: 2.\n");
}

TEST_F(SeveralArchives, PipeWritesTheEntriesOfEachAndNothingElse) {
    const CliResult r = RunTqunzip({"-p", "[ba]-good.zip"});
    EXPECT_EQ(r.Status, 0);
    EXPECT_EQ(r.Out, "aybee");
    EXPECT_EQ(r.Err, "");
}

TEST_F(SeveralArchives, JsonIsOneDocumentPerArchiveEachOnItsLine) {
    if (!HasProgram("python3")) GTEST_SKIP() << "python3 is not installed";
    const CliResult r = RunTqunzip({"-t", "--json", "*.zip"});
    EXPECT_EQ(r.Status, 81);
    EXPECT_EQ(r.Err.find("archives"), std::string::npos) << r.Err;
    WriteFile("lines.json", r.Out);
    WriteFile("read.py",
              "import json\n"
              "for line in open('lines.json', encoding='utf-8').read().split('\\n')[:-1]:\n"
              "    d = json.loads(line)\n"
              "    print(d['archive'], d['status'], [e['name'] for e in d['entries']])\n");
    ASSERT_EQ(std::system("python3 read.py > parsed.txt 2>&1"), 0);
    const Bytes parsed = ReadFile("parsed.txt");
    EXPECT_EQ(std::string(parsed.begin(), parsed.end()),
              "a-good.zip 0 ['a.txt', 'dir/']\n"
              "b-good.zip 0 ['b.txt']\n"
              "c-crc.zip 2 ['c.txt']\n"
              "d-method.zip 81 ['d.txt']\n");

    // One archive gives one line too.
    const CliResult one = RunTqunzip({"-l", "--json", "a-good.zip"});
    EXPECT_EQ(LinesOf(one.Out).size(), 1u) << one.Out;
    EXPECT_EQ(one.Out.back(), '\n');
}

TEST_F(SeveralArchives, APatternThatMatchesNoFileIsAnArchiveNotFound) {
    const CliResult r = RunTqunzip({"-t", "z*.zip"});
    EXPECT_EQ(r.Status, 9);
    EXPECT_EQ(r.Out, "");
    EXPECT_EQ(r.Err, "cannot find or open z*.zip, z*.zip.zip or z*.zip.ZIP.\n");
    // A file whose own name holds a wildcard is that archive alone.
    fs::copy_file("a-good.zip", "[b]-good.zip");
    EXPECT_EQ(RunTqunzip({"-p", "[b]-good.zip"}).Out, "ay");
}

// Of several archives' statuses unzip gives the greatest; so does tqunzip.
TEST_F(SeveralArchives, StatusIsTheOneUnzipGives) {
    if (!HasProgram("unzip")) GTEST_SKIP() << "unzip is not installed";
    for (const std::string pattern : {"[ab]-*.zip", "[ac]-*.zip", "[cd]-*.zip", "[ad]-*.zip", "*.zip"}) {
        const int raw = std::system(("unzip -tqq '" + pattern + "' >/dev/null 2>&1").c_str());
        EXPECT_EQ(RunTqunzip({"-tq", pattern}).Status, WEXITSTATUS(raw)) << pattern;
    }
}

}  // namespace
