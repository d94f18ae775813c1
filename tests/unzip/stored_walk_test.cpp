/*
 * Runs the extractor over archives that the tests build byte by byte, mostly of stored entries,
 * and checks the files, the messages and the completion flag that come out. The usual path is a
 * TempDir, an archive written into it, one ExtractWith call, then comparisons of the result and
 * the disk. Two outcomes are kept apart throughout: trouble with one entry gives a message and the
 * walk goes on, while a missing archive, a failed write or a throwing handler makes the run
 * incomplete. The last tests inject allocation failures and drive the output buffer directly,
 * without an archive.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "tests/support/test_support.h"
#include "unzip/decode/entry_sink.h"
#include "unzip/messages/messages.h"
#include "unzip/walk/output_place.h"

namespace {

using namespace testing_support;
using platform::TObject;
using tqzip::HexText;
using tqzip::TUnZip;
using writers::StoredEntry;

// Messages are compared as exact text, so the trailing space matters: the archive name is appended
// straight after it.
const std::string DamagedHeader = "Hlava chybí nebo je poškozena u ";
const std::string BadName = "Jméno je chybné !";

Bytes Cat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Just the local records of an archive, without its central directory.
Bytes LocalRecordsOnly(const std::vector<writers::ZipEntry>& entries) {
    Bytes out;
    for (const auto& e : entries) {
        // Each entry is built into an archive of its own, so its local record starts at offset 0
        // and can be cut off the front. The length is the fixed 30-byte header plus name and data,
        // which holds only while the writer adds no extra field; "a.txt" with "abc" gives 30 + 5 +
        // 3 = 38 bytes.
        Bytes one = writers::BuildZip({e});
        out = Cat(out, Bytes(one.begin(), one.begin() + 30 + static_cast<long>(e.Name.size() + e.Data.size())));
    }
    return out;
}

TEST(StoredWalk, ExtractsEveryEntryAndStopsAtTheCentralDirectory) {
    TempDir dir;
    WriteFile("A.ZIP", writers::BuildZip({StoredEntry("one.txt", BytesOf("first")),
                                          StoredEntry("two.txt", BytesOf("second"))}));
    // The bare name "a" has to find A.ZIP, which covers both the added extension and the
    // difference in case.
    ExtractResult r = ExtractWith("a");
    EXPECT_TRUE(r.Completed);
    EXPECT_TRUE(r.Messages.empty());
    EXPECT_EQ(ReadFile("one.txt"), BytesOf("first"));
    EXPECT_EQ(ReadFile("two.txt"), BytesOf("second"));
}

TEST(StoredWalk, SelectsBySpecAndSkipsTheRest) {
    TempDir dir;
    std::filesystem::create_directory("out");
    WriteFile("A.ZIP", writers::BuildZip({StoredEntry("a.txt", BytesOf("1")), StoredEntry("b.doc", BytesOf("2")),
                                          StoredEntry("sub\\c.txt", BytesOf("3")), StoredEntry("d.TXT", BytesOf("4"))}));
    // The pattern ignores case, so d.TXT is taken, and it does not reach into folders, so
    // sub\c.txt is passed over although its name ends in .txt.
    ExtractResult r = ExtractWith("A.ZIP", "out", "*.txt");
    EXPECT_TRUE(r.Completed);
    EXPECT_TRUE(r.Messages.empty());
    EXPECT_TRUE(Exists("out/a.txt"));
    EXPECT_TRUE(Exists("out/d.TXT"));
    EXPECT_FALSE(Exists("out/b.doc"));
    // The folder itself must be absent too: passing over an entry may not create its path.
    EXPECT_FALSE(Exists("out/sub"));
}

TEST(StoredWalk, SetsTheEntryDateAndTime) {
    TempDir dir;
    writers::ZipEntry e = StoredEntry("a.txt", BytesOf("x"));
    e.ModDate = (1993 - 1980) << 9 | 7 << 5 | 14;  // 1993-07-14
    // The DOS time field counts seconds in steps of two, so the 4 in the low bits stands for 8
    // seconds; an odd second could not be represented here.
    e.ModTime = 10 << 11 | 30 << 5 | 4;            // 10:30:08
    WriteFile("A.ZIP", writers::BuildZip({e}));
    ASSERT_TRUE(ExtractWith("A.ZIP").Messages.empty());
    struct stat st;
    ASSERT_EQ(::stat("a.txt", &st), 0);
    std::tm local{};
    // The stored date and time carry no zone and are taken as local time, so the file's timestamp
    // is broken down with localtime_r and not as UTC.
    localtime_r(&st.st_mtime, &local);
    EXPECT_EQ(local.tm_year + 1900, 1993);
    EXPECT_EQ(local.tm_mon + 1, 7);
    EXPECT_EQ(local.tm_mday, 14);
    EXPECT_EQ(local.tm_hour, 10);
    EXPECT_EQ(local.tm_min, 30);
    EXPECT_EQ(local.tm_sec, 8);
}

TEST(StoredWalk, AlteredDataGivesTheCrcMessageAndKeepsTheBytes) {
    TempDir dir;
    std::filesystem::create_directory("OUT");
    writers::ZipEntry e = StoredEntry("A.TXT", BytesOf("altered"));
    // A wrong checksum with leading zeros, so the message also shows that the value is padded to
    // eight hex digits.
    e.Crc32 = 0x0000ABCD;
    WriteFile("A.ZIP", writers::BuildZip({e}));
    // The output folder is given with its trailing backslash, and the message must show the joined
    // path with just one. On disk the same file is found under OUT/A.TXT.
    ExtractResult r = ExtractWith("A.ZIP", "OUT\\");
    ASSERT_EQ(r.Messages.size(), 1u);
    EXPECT_EQ(r.Messages[0], "Soubor OUT\\A.TXT má chybné CRC ! Uložený CRC = 0000ABCDh Vypočtený CRC = " +
                                 HexText(writers::Crc32Of(BytesOf("altered"))));
    // A CRC mismatch is reported after the data are written; it neither removes the file nor stops
    // the run.
    EXPECT_TRUE(r.Completed);
    EXPECT_EQ(ReadFile("OUT/A.TXT"), BytesOf("altered"));
}

TEST(StoredWalk, EndRecordOnlyArchiveIsADamagedHeader) {
    TempDir dir;
    WriteFile("E.ZIP", writers::BuildZip({}));
    ExtractResult r = ExtractWith("E.ZIP");
    EXPECT_TRUE(r.Completed);
    // A fatal assertion, because indexing an empty vector on the next line would be undefined.
    // Only the first message is pinned down.
    ASSERT_FALSE(r.Messages.empty());
    EXPECT_EQ(r.Messages[0], DamagedHeader + "E.ZIP");
}

TEST(StoredWalk, ANameOfExactly255BytesIsTakenWhole) {
    TempDir dir;
    const std::string name = std::string(255, 'm');
    WriteFile("A.ZIP", writers::BuildZip({StoredEntry(name, BytesOf("data"))}));
    ExtractResult r = ExtractWith("A.ZIP");
    EXPECT_TRUE(r.Messages.empty());
    EXPECT_EQ(ReadFile(name), BytesOf("data"));
}

// An empty entry that is passed over moves the input by nothing; the walk
// goes on with the next record.
TEST(StoredWalk, AnEmptyEntryPassedOverLeavesTheWalkInStep) {
    TempDir dir;
    WriteFile("A.ZIP", writers::BuildZip({StoredEntry("empty.bin", {}), StoredEntry("next.txt", BytesOf("next"))}));
    ExtractResult r = ExtractWith("A.ZIP", "", "*.txt");
    EXPECT_TRUE(r.Messages.empty());
    EXPECT_EQ(ReadFile("next.txt"), BytesOf("next"));
    EXPECT_FALSE(Exists("empty.bin"));
}

TEST(StoredWalk, LongNameIsReportedAndCutTo255) {
    TempDir dir;
    const std::string name = std::string(300, 'n');
    // The header announces 300 name bytes but 255 are kept. The other 45 still have to be
    // consumed, or the data would be read from the middle of the name and next.txt would not be
    // found.
    WriteFile("A.ZIP", writers::BuildZip({StoredEntry(name, BytesOf("data")), StoredEntry("next.txt", BytesOf("n"))}));
    ExtractResult r = ExtractWith("A.ZIP");
    EXPECT_TRUE(r.Completed);
    EXPECT_EQ(r.Messages, std::vector<std::string>{BadName});
    EXPECT_EQ(ReadFile(std::string(255, 'n')), BytesOf("data"));
    EXPECT_EQ(ReadFile("next.txt"), BytesOf("n"));
}

// An entry that is not decoded never touches a file: neither makes one nor
// empties one that is there.
TEST(StoredWalk, UnknownMethodLeavesTheFilesAloneWithoutCrcMessage) {
    TempDir dir;
    writers::ZipEntry e = StoredEntry("def.txt", BytesOf("deflated?"));
    // Method 8 is deflate in the ZIP format, but this extractor treats it like the
    // unassigned-looking 7 beside it: both are reported and skipped by their compressed size, so
    // that after.txt is still reached.
    e.Method = 8;
    writers::ZipEntry seven = StoredEntry("seven.txt", BytesOf("?"));
    seven.Method = 7;
    WriteFile("A.ZIP", writers::BuildZip({e, seven, StoredEntry("after.txt", BytesOf("ok"))}));
    // The file exists before the run so that an output opened too early, which would truncate it,
    // shows up as lost contents.
    WriteFile("def.txt", BytesOf("a user's file"));
    ExtractResult r = ExtractWith("A.ZIP");
    EXPECT_EQ(r.Messages, (std::vector<std::string>{"Neznámá svinovací metoda užitá na [A.ZIP]: def.txt. Překračuji ...",
                                                    "Neznámá svinovací metoda užitá na [A.ZIP]: seven.txt. Překračuji ..."}));
    EXPECT_EQ(ReadFile("def.txt"), BytesOf("a user's file"));
    EXPECT_FALSE(Exists("seven.txt"));
    EXPECT_EQ(ReadFile("after.txt"), BytesOf("ok"));
}

TEST(StoredWalk, EmptyEntryGivesAnEmptyFileAndNoProgress) {
    TempDir dir;
    // The CRC-32 of no bytes is 0, so the stored 0 matches and no message is due.
    EntryRun run = ExtractEntryArchive(0, 0, {}, 0, 0);
    EXPECT_TRUE(run.Completed);
    EXPECT_TRUE(run.Messages.empty());
    EXPECT_TRUE(Exists("E.BIN"));
    EXPECT_TRUE(run.Progress.empty());
}

TEST(StoredWalk, ProgressRoundsTiesToEven) {
    TempDir dir;
    EntryRun run = ExtractEntryArchive(0, 0, BytesOf("12345678"), 8, writers::Crc32Of(BytesOf("12345678")));
    // One percentage for each byte, taken before that byte is counted: 1 of 8 is 12.5 and goes to
    // 12, 3 of 8 is 37.5 and goes to 38, 5 of 8 is 62.5 and goes to 62. Rounding halves up would
    // give 13 and 63. The value 100 does not appear.
    EXPECT_EQ(run.Progress, (std::vector<int16_t>{0, 12, 25, 38, 50, 62, 75, 88}));
    EXPECT_EQ(run.Output, BytesOf("12345678"));
}

TEST(StoredWalk, MissingArchiveIsReportedAndEndsTheRun) {
    TempDir dir;
    ExtractResult r = ExtractWith("nothere.zip");
    EXPECT_FALSE(r.Completed);
    EXPECT_EQ(r.Messages, std::vector<std::string>{"Soubor nebyl nalezen"});
}

TEST(StoredWalk, OutputInAMissingFolderIsReportedAndSkipped) {
    TempDir dir;
    WriteFile("A.ZIP", writers::BuildZip({StoredEntry("nodir\\a.txt", BytesOf("1")), StoredEntry("b.txt", BytesOf("2"))}));
    // The byte 1 separates two patterns. The second is needed because *.* alone does not select
    // entries inside folders. The hex escape ends before the n, which is not a hex digit.
    ExtractResult r = ExtractWith("A.ZIP", "", "*.*\x01nodir\\*.*");
    EXPECT_EQ(r.Messages, std::vector<std::string>{"Cesta není platná/nebyla nalezana"});
    EXPECT_EQ(ReadFile("b.txt"), BytesOf("2"));
}

TEST(StoredWalk, DataEndingAfterAnExtractedEntryReadsAHeaderOfOnes) {
    TempDir dir;
    WriteFile("A.ZIP", LocalRecordsOnly({StoredEntry("a.txt", BytesOf("abc"))}));
    ExtractResult r = ExtractWith("A.ZIP");
    EXPECT_TRUE(r.Completed);
    // The header of ones names 255 bytes 0xFF with method 65535; it is
    // selected like any entry and taken as an unknown method.
    const std::string ones(255, '\xFF');
    // The vector comparison fixes the order as well: first the bad signature, then the name
    // complaints, since a length field of ones reads 65535 and is over 255, and last the method.
    EXPECT_EQ(r.Messages, (std::vector<std::string>{DamagedHeader + "A.ZIP", BadName, BadName,
                                                    "Neznámá svinovací metoda užitá na [A.ZIP]: " + ones + ". Překračuji ..."}));
    EXPECT_EQ(ReadFile("a.txt"), BytesOf("abc"));
    EXPECT_FALSE(Exists(ones));
}

TEST(StoredWalk, DataEndingAfterASkipThatLeftTheBufferEndsQuietly) {
    TempDir dir;
    // Large enough that skipping it leaves the input buffer. The skip lands exactly on the end of
    // the archive, and unlike the case above no header of ones is made up from it.
    const Bytes big(10000, 'b');
    WriteFile("A.ZIP", LocalRecordsOnly({StoredEntry("a.txt", BytesOf("abc")), StoredEntry("big.bin", big)}));
    ExtractResult r = ExtractWith("A.ZIP", "", "*.txt");
    EXPECT_TRUE(r.Completed);
    EXPECT_TRUE(r.Messages.empty());
    EXPECT_EQ(ReadFile("a.txt"), BytesOf("abc"));
}

TEST(StoredWalk, TruncatedStoredDataEndWhereTheArchiveEnds) {
    TempDir dir;
    Bytes archive = LocalRecordsOnly({StoredEntry("a.txt", BytesOf("abcdef"))});
    // Takes the last two data bytes away while the header still promises six, so "abcd" is all
    // that can be copied and the CRC of "abcdef" cannot match.
    archive.resize(archive.size() - 2);
    WriteFile("A.ZIP", archive);
    ExtractResult r = ExtractWith("A.ZIP");
    EXPECT_EQ(ReadFile("a.txt"), BytesOf("abcd"));
    ASSERT_FALSE(r.Messages.empty());
    // rfind with position 0 tests for a prefix, which leaves the two checksum values out of the
    // comparison.
    EXPECT_EQ(r.Messages[0].rfind("Soubor a.txt má chybné CRC !", 0), 0u);
}

TEST(StoredWalk, SkipsWithinAndBeyondTheBuffer) {
    TempDir dir;
    const Bytes big(20000, 'z');
    // The 5-byte entry is skipped inside the buffer and the 20000-byte one beyond it. c.txt comes
    // out right only if both skips land exactly on the next record.
    WriteFile("A.ZIP", writers::BuildZip({StoredEntry("s.bin", BytesOf("small")), StoredEntry("b.bin", big),
                                          StoredEntry("c.txt", BytesOf("after")), StoredEntry("d.bin", BytesOf("x"))}));
    ExtractResult r = ExtractWith("A.ZIP", "", "*.txt");
    EXPECT_TRUE(r.Messages.empty());
    EXPECT_EQ(ReadFile("c.txt"), BytesOf("after"));
    EXPECT_FALSE(Exists("s.bin"));
    EXPECT_FALSE(Exists("b.bin"));
}

TEST(StoredWalk, AFolderInTheWayOfAnOutputIsAccessDenied) {
    TempDir dir;
    // A directory cannot be opened for writing even by root, so this failure does not depend on
    // the user that runs the tests.
    std::filesystem::create_directory("a.txt");
    WriteFile("A.ZIP", writers::BuildZip({StoredEntry("a.txt", BytesOf("1")), StoredEntry("b.txt", BytesOf("2"))}));
    ExtractResult r = ExtractWith("A.ZIP");
    EXPECT_TRUE(r.Completed);
    EXPECT_EQ(r.Messages, std::vector<std::string>{"Chyba souboru/cesty/syntaxe"});
    EXPECT_EQ(ReadFile("b.txt"), BytesOf("2"));
}

TEST(StoredWalk, AFailedWriteEndsTheRun) {
    TempDir dir;
    // The Linux device /dev/full opens normally but fails each write with "no space left", so the
    // error arises in writing and not in opening.
    std::filesystem::create_symlink("/dev/full", "full.bin");
    WriteFile("A.ZIP", writers::BuildZip({StoredEntry("full.bin", Bytes(10, 'x')), StoredEntry("b.txt", BytesOf("2"))}));
    ExtractResult r = ExtractWith("A.ZIP");
    // Unlike an output that cannot be opened, a failed write is not skipped: the run stops without
    // a message and b.txt is not reached.
    EXPECT_FALSE(r.Completed);
    EXPECT_TRUE(r.Messages.empty());
    EXPECT_FALSE(Exists("b.txt"));
}

TEST(OnError, AHandlerThatThrowsEndsTheRun) {
    TempDir dir;
    writers::ZipEntry bad = StoredEntry("a.txt", BytesOf("x"));
    // Any checksum that does not fit "x" will do; the mismatch is what makes the extractor call
    // OnError.
    bad.Crc32 = 1;
    WriteFile("A.ZIP", writers::BuildZip({bad, StoredEntry("b.txt", BytesOf("y"))}));
    TUnZip unzip(nullptr);
    unzip.SetArcName("A.ZIP");
    unzip.OnError = [](TObject*, const std::string&) { throw std::runtime_error("stop"); };
    // The exception must not leave Extract; it comes back as false, and the entry after the bad
    // one is not extracted.
    EXPECT_FALSE(unzip.Extract());
    EXPECT_FALSE(Exists("b.txt"));
}

TEST(OnError, WithoutAHandlerMessagesGoToWarningBoxes) {
    TempDir dir;
    // Has to exist before Extract runs, as it records the boxes that would otherwise be shown.
    DialogRecorder dialogs;
    TUnZip unzip(nullptr);
    unzip.SetArcName("missing");
    EXPECT_FALSE(unzip.Extract());
    ASSERT_EQ(dialogs.Calls.size(), 1u);
    EXPECT_EQ(dialogs.Calls[0].Text, "Soubor nebyl nalezen");
    EXPECT_EQ(dialogs.Calls[0].Kind, platform::DialogKind::Warning);
    EXPECT_EQ(dialogs.Calls[0].Button, platform::DialogButton::Ok);
}

// A long stored entry is copied in blocks past the input buffer; without
// memory for the block it is copied through the buffers, with no message.
TEST(CopyStored, WithoutMemoryForABlockCopiesThroughTheBuffers) {
    TempDir dir;
    Bytes data(50000);
    // The k / 251 term breaks the 256-byte period that k * 7 alone would have: index 0 gives 0 and
    // index 256 gives 1. A block copied to or from the wrong place therefore shows.
    for (std::size_t k = 0; k < data.size(); ++k) data[k] = static_cast<uint8_t>(k * 7 + k / 251);
    WriteFile("A.ZIP", writers::BuildZip({StoredEntry("big.bin", data), StoredEntry("b.txt", BytesOf("after"))}));
    // Requests 1 and 2 are the run's buffers, 3 the first block.
    platform::AllocationFailure failure(3);
    const ExtractResult r = ExtractWith("A.ZIP");
    EXPECT_TRUE(r.Completed);
    EXPECT_TRUE(r.Messages.empty());
    EXPECT_EQ(ReadFile("big.bin"), data);
    EXPECT_EQ(ReadFile("b.txt"), BytesOf("after"));
}

TEST(AllocBuffers, ExhaustionShowsTheErrorBoxBypassingOnError) {
    TempDir dir;
    WriteFile("A.ZIP", writers::BuildZip({StoredEntry("a.txt", BytesOf("x"))}));
    for (int nth : {1, 2}) {
        // A new recorder for each turn, so that the count of exactly one box applies to that
        // failure alone.
        DialogRecorder dialogs;
        platform::AllocationFailure failure(nth);
        ExtractResult r = ExtractWith("A.ZIP");
        // The run counts as completed although nothing was extracted, so a caller cannot learn of
        // the shortage from the result.
        EXPECT_TRUE(r.Completed);
        EXPECT_TRUE(r.Messages.empty());
        ASSERT_EQ(dialogs.Calls.size(), 1u);
        EXPECT_EQ(dialogs.Calls[0].Text, "Not enough memory to allocate LZW data structures!");
        EXPECT_EQ(dialogs.Calls[0].Kind, platform::DialogKind::Error);
        EXPECT_EQ(dialogs.Calls[0].Button, platform::DialogButton::Abort);
        EXPECT_FALSE(Exists("a.txt"));
    }
}

// The output buffer is written whenever it holds 8192 bytes; the close
// writes what is left.
TEST(OutputByte, WritesInPiecesOf8192) {
    // One size fills the buffer exactly and the other leaves a single byte over.
    for (int size : {8192, 8193}) {
        TempDir dir;
        const tqzip::TReporter report = [](const tqzip::TMessage& m) { ADD_FAILURE() << tqzip::CzechText(m); };
        tqzip::TFilePlace place;
        tqzip::TEntrySink sink;
        // The sink needs its buffer before the first OutputByte, which stores into it.
        sink.OutBuffer = platform::AllocArray<uint8_t>(tqzip::OutBufferSize);
        ASSERT_TRUE(place.Open("o.bin", tqzip::TEntryAttributes{}, report));
        tqzip::StartEntryOutput(sink, place.Target());
        for (int k = 0; k < size; ++k) tqzip::OutputByte(sink, 'q');
        // Checked before the flush: the 8192nd byte itself triggers the write, and with 8193 the
        // last byte is still waiting in the buffer.
        EXPECT_EQ(std::filesystem::file_size("o.bin"), 8192u) << size;
        // Flushing comes before Close, while the target is still open. For 8192 bytes nothing is
        // left and the size stays the same.
        tqzip::FlushOutput(sink);
        place.Close(report);
        EXPECT_EQ(std::filesystem::file_size("o.bin"), static_cast<std::uintmax_t>(size));
    }
}

}  // namespace
