// Listing (-l), testing (-t), piping (-p) and their JSON documents (--json).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "tests/support/test_support.h"
#include "tests/tools/cli_run.h"
#include "tools/writers/legacy_methods.h"

namespace {

using namespace testing_support;
using namespace cli_testing;
namespace fs = std::filesystem;

// Each line ends in its own number, so the text repeats enough to compress without being one run:
// Text("beta ", 10) gives "beta 0" to "beta 9", 70 bytes with the newlines. Zero copies give no
// bytes.
Bytes Text(const std::string& seed, std::size_t copies) {
    std::string text;
    for (std::size_t k = 0; k < copies; ++k) text += seed + std::to_string(k) + "\n";
    return BytesOf(text);
}

// An archive of each method the listing names, the data the same.
Bytes EveryMethod() {
    const Bytes data = Text("every method ", 100);
    // The order is what the listing test compares its labels with, so an entry added here needs
    // its label at the same place there. Methods 2 and 5 are listed as Reduce:1 and Reduce:4, one
    // less than their number. The last argument of the method 6 entries picks the form: 2 turns 4K
    // into 8K, 4 turns 2T into 3T, and 6 does both.
    return writers::BuildZip({writers::CompressedEntry("stored", data, 0),
                              writers::CompressedEntry("shrunk", data, 1),
                              writers::CompressedEntry("reduce1", data, 2),
                              writers::CompressedEntry("reduce4", data, 5),
                              writers::CompressedEntry("implode0", data, 6, 0),
                              writers::CompressedEntry("implode2", data, 6, 2),
                              writers::CompressedEntry("implode4", data, 6, 4),
                              writers::CompressedEntry("implode6", data, 6, 6), OfMethod("deflated", 8),
                              OfMethod("bzip2", 12), OfMethod("lzma", 14), OfMethod("zstd", 93), OfMethod("xz", 95),
                              OfMethod("m99", 99), writers::StoredEntry("folder/", {})});
}

TEST(List, ShowsEveryFieldAndTotalsAndDecodesNothing) {
    TempDir dir;
    const CliResult r = RunTqunzip({"-l", FixturePath("legacy/sc-Zip.implode.zip")});
    EXPECT_EQ(r.Status, 0);
    EXPECT_EQ(r.Err, "");
    const std::vector<std::string> lines = LinesOf(r.Out);
    // An assertion that stops the test, as the lines up to index 7 are read below: the archive,
    // two lines of heading, three entries, a dashed line and the totals.
    ASSERT_EQ(lines.size(), 8u) << r.Out;
    EXPECT_EQ(lines[0], "Archive:  " + FixturePath("legacy/sc-Zip.implode.zip"));
    // The percentage is the space saved, rounded and not cut off: 1 - 19828 / 45056 is 55.99 %,
    // shown as 56%.
    EXPECT_EQ(lines[3], "     45056  Implode:4K2T      19828  56% 2022-08-01 19:23 cfb109c8  EXE/TEST.EXE");
    EXPECT_EQ(lines[4], "     40372  Stored            40372   0% 2022-08-01 19:23 088814e3  JPG/TEST.JPG");
    EXPECT_EQ(lines[5], "     15498  Implode:8K3T       2942  81% 2022-08-01 19:23 9bd160fa  ΓÑßΓ.txt");
    // The totals are the sums of the three rows, 45056 + 40372 + 15498 = 100926 and 19828 + 40372
    // + 2942 = 63142. Their percentage is worked out from these sums, 37.4 % shown as 37%, and is
    // no average of the rows.
    EXPECT_EQ(lines[7], "    100926                    63142  37%                            3 files");
    EXPECT_EQ(TreeOf("."), std::set<std::string>{});
}

TEST(List, NamesEachMethodAndReportsNoUnknownOne) {
    TempDir dir;
    WriteFile("m.zip", EveryMethod());
    const CliResult r = RunTqunzip({"m.zip", "-l"});
    // Methods 99 and the like do not spoil the status, since a listing names a method without
    // having to unpack it.
    EXPECT_EQ(r.Status, 0) << r.Err;
    EXPECT_EQ(r.Err, "");
    // The rows between the two dashed lines, the method the second column.
    std::vector<std::string> labels;
    // Counts the dashed lines passed: 0 in the heading, 1 among the entries, 2 from the closing
    // line on, which keeps the totals row out of the labels.
    int dashes = 0;
    for (const std::string& line : LinesOf(r.Out)) {
        if (line.rfind("----", 0) == 0) ++dashes;
        std::istringstream row(line);
        std::string size, method;
        // The first dashed line has already raised the count to 1 when it gets here, so it has to
        // be excluded by its own text. No label contains a blank, so the second word is the whole
        // label.
        if (dashes == 1 && line.rfind("----", 0) != 0 && row >> size >> method) labels.push_back(method);
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"Stored", "Shrunk", "Reduce:1", "Reduce:4", "Implode:4K2T",
                                                "Implode:8K2T", "Implode:4K3T", "Implode:8K3T", "Deflate",
                                                "BZip2", "LZMA", "Zstd", "XZ", "Unk:099", "Stored"}));
}

TEST(Test, ChecksEveryEntryWritesNothingAndSumsUp) {
    TempDir dir;
    const CliResult good = RunTqunzip({"-t", FixturePath("legacy/sc-Zip.implode.zip")});
    EXPECT_EQ(good.Status, 0);
    // Names are padded by characters, not bytes: ΓÑßΓ.txt has 8 characters but 12 bytes in UTF-8,
    // and its OK still stands in the column of the others.
    EXPECT_EQ(LinesOf(good.Out), (std::vector<std::string>{
                                     "Archive:  " + FixturePath("legacy/sc-Zip.implode.zip"),
                                     "    testing: EXE/TEST.EXE             OK",
                                     "    testing: JPG/TEST.JPG             OK",
                                     "    testing: ΓÑßΓ.txt                 OK",
                                     "No errors detected in compressed data of " +
                                         FixturePath("legacy/sc-Zip.implode.zip") + ".",
                                 }));
    const Bytes data = Text("test ", 500);
    WriteFile("bad.zip", writers::BuildZip({writers::CompressedEntry("ok.txt", data, 1),
                                            WithBadCrc(writers::CompressedEntry("bad.txt", data, 4)),
                                            OfMethod("odd.bin", 99), writers::StoredEntry("dir/", {})}));
    const CliResult bad = RunTqunzip({"-t", "bad.zip"});
    EXPECT_EQ(bad.Status, 2);
    // The skipped entry counts as an error beside the bad CRC, which makes 2, and the folder
    // counts as tested, which makes 4.
    EXPECT_EQ(LinesOf(bad.Out), (std::vector<std::string>{
                                    "Archive:  bad.zip",
                                    "    testing: ok.txt                   OK",
                                    "    testing: bad.txt                  error",
                                    "    testing: odd.bin                  skipped",
                                    "    testing: dir/                     OK",
                                    "Errors detected in bad.zip: 2 of 4 tested entries.",
                                }));
    EXPECT_NE(bad.Err.find("file bad.txt has a bad CRC!"), std::string::npos) << bad.Err;
    EXPECT_NE(bad.Err.find("file odd.bin is compressed by method AES, which is not supported."), std::string::npos)
        << bad.Err;
    EXPECT_EQ(TreeOf("."), (std::set<std::string>{"bad.zip"}));
    // With q the lines of the entries and the messages on standard error go, while the summary and
    // the status stay as they were.
    const CliResult quiet = RunTqunzip({"-tq", "bad.zip"});
    EXPECT_EQ(quiet.Status, 2);
    EXPECT_EQ(quiet.Out, "Errors detected in bad.zip: 2 of 4 tested entries.\n");
    EXPECT_EQ(quiet.Err, "");
}

TEST(Pipe, WritesTheSelectedEntriesBytesAndNothingElseToStandardOutput) {
    TempDir dir;
    const Bytes a = Text("alpha ", 3000), b = Text("beta ", 10), c = Text("gamma ", 20);
    WriteFile("p.zip", writers::BuildZip({writers::CompressedEntry("a.txt", a, 6, 2), writers::StoredEntry("dir/", {}),
                                          WithBadCrc(writers::CompressedEntry("dir/b.txt", b, 3)),
                                          writers::CompressedEntry("c.txt", c, 1)}));
    const CliResult all = RunTqunzip({"-p", "p.zip"});
    EXPECT_EQ(all.Status, 2);
    // The bytes of dir/b.txt are expected although its CRC is wrong: they are written before the
    // error is known to the caller, and the run goes on to c.txt. The folder adds nothing.
    Bytes expected = a;
    expected.insert(expected.end(), b.begin(), b.end());
    expected.insert(expected.end(), c.begin(), c.end());
    EXPECT_EQ(BytesOf(all.Out), expected);
    EXPECT_NE(all.Err.find("file dir/b.txt has a bad CRC!"), std::string::npos) << all.Err;
    // The pattern matches c.txt although the case differs. The status is 0 because the entry with
    // the bad CRC is not selected.
    const CliResult one = RunTqunzip({"p.zip", "-p", "C.TXT"});
    EXPECT_EQ(one.Status, 0) << one.Err;
    EXPECT_EQ(BytesOf(one.Out), c);
    EXPECT_EQ(one.Err, "");
    EXPECT_EQ(TreeOf("."), (std::set<std::string>{"p.zip"}));
}

// A write that the disk refuses ends the run with unzip's status for a full disk.
TEST(Pipe, AFullDiskEndsTheRunWithStatus50) {
    // On Linux each write to this device fails with ENOSPC, so a full disk can be had without
    // filling one.
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    TempDir dir;
    WriteFile("big.zip", writers::BuildZip({writers::StoredEntry("big.bin", Text("full ", 20000))}));
    const std::string command =
        "LC_ALL=C.UTF-8 '" + std::string(TQUNZIP_PATH) + "' -p big.zip </dev/null >/dev/full 2>err.txt";
    const int raw = std::system(command.c_str());
    // std::system returns a wait status, from which the exit status has to be taken; -1 stands for
    // a run ended by a signal and can never equal 50.
    EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 50);
    EXPECT_EQ(ReadFile("err.txt"), BytesOf("big.bin: disk full\n"));
}

// A reader that has gone away is no full disk: the write fails, and the
// run ends with status 2. SIGPIPE is ignored, as a shell's trap would have it.
TEST(Pipe, AClosedPipeEndsTheRunWithAWriteError) {
    TempDir dir;
    // About 2.7 MB, far more than a pipe usually holds. Even if tqunzip starts writing before true
    // has exited, it blocks on the full pipe and then fails once the reader is gone; a small entry
    // could fit in the pipe and succeed.
    WriteFile("big.zip", writers::BuildZip({writers::StoredEntry("big.bin", Text("closed ", 200000))}));
    // An ignored signal stays ignored in the programs the shell starts, so the write returns an
    // error instead of killing tqunzip. The subshell saves the status in a file because a pipeline
    // gives the status of its last command, here true.
    const std::string command = "(trap '' PIPE; LC_ALL=C.UTF-8 '" + std::string(TQUNZIP_PATH) +
                                "' -p big.zip </dev/null 2>err.txt; echo $? >status.txt) | true";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const Bytes status = ReadFile("status.txt");
    EXPECT_EQ(std::string(status.begin(), status.end()), "2\n");
    const Bytes err = ReadFile("err.txt");
    const std::string text(err.begin(), err.end());
    EXPECT_NE(text.find("write to standard output"), std::string::npos) << text;
    EXPECT_EQ(text.find("disk full"), std::string::npos) << text;
}

// The JSON documents are read back by Python's parser; what it finds is
// printed one field per line.
std::string ParsedByPython(const std::string& json, const std::string& program) {
    // The file names are fixed and relative, so the caller needs a TempDir, and a second call
    // overwrites the files of the first.
    WriteFile("doc.json", json);
    WriteFile("read.py", "import json, sys\nd = json.load(open('doc.json', encoding='utf-8'))\n" + program);
    // Standard error goes to the same file, so when the document does not parse, Python's
    // traceback appears in the failed comparison, behind a prefix that no expected text has.
    const int status = std::system("python3 read.py > parsed.txt 2>&1");
    const Bytes parsed = ReadFile("parsed.txt");
    return (status == 0 ? "" : "python3 failed: ") + std::string(parsed.begin(), parsed.end());
}

std::string Hex(uint32_t value, const char* format) {
    // Room for eight digits and the final null. The format is a parameter because the listing's
    // CRC is in lower case and that of the error message in upper case.
    char hex[9];
    std::snprintf(hex, sizeof hex, format, value);
    return hex;
}

TEST(Json, ListingAndTestAreDocumentsWithEntriesTotalsAndResults) {
    if (!HasProgram("python3")) GTEST_SKIP() << "python3 is not installed";
    TempDir dir;
    const Bytes data = Text("json ", 100);
    const uint32_t crc = writers::Crc32Of(data);
    const std::string size = std::to_string(data.size());
    // The names hold what JSON must escape: a quote, a control character and a backslash. The
    // backslash comes back as a slash, and the bytes E2 A5, which are not valid UTF-8, as ΓÑ,
    // their characters in code page 437.
    WriteFile("j.zip", writers::BuildZip({writers::StoredEntry("q\"uote\x01.txt", data),
                                          WithBadCrc(writers::CompressedEntry("back\\\xE2\xA5.txt", data, 1)),
                                          writers::StoredEntry("dir/", {})}));
    const CliResult list = RunTqunzip({"-l", "--json", "j.zip"});
    EXPECT_EQ(list.Status, 0) << list.Err;
    // The listing gives the stored CRC, which WithBadCrc has changed by 0x1234, and still has
    // status 0. In the totals the folder counts as an entry but adds no bytes, so the size is
    // twice that of the data.
    EXPECT_EQ(ParsedByPython(list.Out,
                             "print(d['archive'], d['mode'], d['status'])\n"
                             "for e in d['entries']:\n"
                             "    print(e['name'], e['folder'], e['size'], e['method_label'], e['date'], e['crc32'])\n"
                             "t = d['totals']\n"
                             "print(t['entries'], t['size'], t['compressed_size'])\n"),
              "j.zip list 0\n"
              "q\"uote\x01.txt False " + size + " Stored 1980-01-01 " + Hex(crc, "%08x") + "\n"
              "back/ΓÑ.txt False " + size + " Shrunk 1980-01-01 " + Hex(crc ^ 0x1234, "%08x") + "\n"
              "dir/ True 0 Stored 1980-01-01 00000000\n"
              "3 " + std::to_string(2 * data.size()) + " " + std::to_string(data.size() + writers::Shrink(data).size()) + "\n");
    const CliResult test = RunTqunzip({"--json", "-t", "j.zip"});
    EXPECT_EQ(test.Status, 2);
    // The status inside the document is the same as the exit status, and the CRC message is found
    // in the entry it belongs to. Python prints the list of messages in its own notation, hence
    // the single quotes.
    EXPECT_EQ(ParsedByPython(test.Out,
                             "print(d['mode'], d['status'], d['totals']['ok'], d['totals']['with_problems'])\n"
                             "for e in d['entries']:\n"
                             "    print(e['name'], e['result'], e['status'], e['messages'])\n"),
              "test 2 2 1\n"
              "q\"uote\x01.txt OK 0 []\n"
              "back/ΓÑ.txt error 2 ['file back/ΓÑ.txt has a bad CRC! stored CRC = " + Hex(crc ^ 0x1234, "%08X") +
                  "h computed CRC = " + Hex(crc, "%08X") + "h']\n"
              "dir/ OK 0 []\n");
}

// Arrays of several items: entries, an entry's messages (a name too long
// for its header is reported, then refused) and the run's own messages.
TEST(Json, ArraysOfSeveralItemsAreReadBack) {
    if (!HasProgram("python3")) GTEST_SKIP() << "python3 is not installed";
    TempDir dir;
    WriteFile("s.zip", writers::BuildZip({writers::StoredEntry("a.txt", BytesOf("a")),
                                          writers::StoredEntry(std::string(300, 'n'), BytesOf("n")),
                                          writers::StoredEntry("c.txt", BytesOf("c"))}));
    // The star selects the three entries; with none1 and none2 alone no entry would be chosen. The
    // two patterns that match nothing belong to no entry, so their cautions go to the messages of
    // the run.
    const CliResult test = RunTqunzip({"-t", "--json", "s.zip", "*", "none1", "none2"});
    EXPECT_EQ(test.Status, 2);
    // The counts 0, 2, 0 show that the entry with the long name keeps its messages to itself and
    // does not stop the one after it.
    EXPECT_EQ(ParsedByPython(test.Out,
                             "print(len(d['entries']), [len(e['messages']) for e in d['entries']])\n"
                             "print(d['messages'])\n"),
              "3 [0, 2, 0]\n"
              "['caution: filename not matched:  none1', 'caution: filename not matched:  none2']\n");
}

}  // namespace
