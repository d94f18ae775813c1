/*
 * Feeds the extractor archives whose entry names point outside the destination or whose size field
 * is overwritten, then checks its messages and the files it leaves. The size tests patch bytes 18
 * to 21, the little-endian CompressedSize of the first local header, which starts at byte 0.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/test_support.h"

namespace {

using namespace testing_support;
using writers::StoredEntry;

class NamesOutsideTheDestination : public ::testing::TestWithParam<std::string> {};

TEST_P(NamesOutsideTheDestination, AreReportedSkippedAndTheWalkGoesOn) {
    TempDir dir;
    // Extraction runs two folders deep, so a file written one level up, as "../evil.txt" asks,
    // would land in dest, still under dir.Path(), where the walk below finds it.
    std::filesystem::create_directories("dest/inner");
    WriteFile("A.ZIP", writers::BuildZip({StoredEntry(GetParam(), BytesOf("evil")), StoredEntry("ok.txt", BytesOf("ok"))}));
    std::filesystem::current_path("dest/inner");
    ExtractResult r = ExtractWith("..\\..\\A.ZIP", "", "*.*\x01" + GetParam());
    EXPECT_TRUE(r.Completed);
    EXPECT_EQ(r.Messages, std::vector<std::string>{"Jméno je chybné !"});
    EXPECT_EQ(ReadFile("ok.txt"), BytesOf("ok"));
    // Nothing but the archive, the folders and ok.txt exists anywhere.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.Path())) {
        if (entry.is_directory()) continue;
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name == "A.ZIP" || name == "ok.txt") << entry.path();
    }
}

// Both slashes, rooted paths and drive letters are covered. "a/../../evil.txt" goes down one
// folder and up two, so it ends one level above the destination.
INSTANTIATE_TEST_SUITE_P(Table, NamesOutsideTheDestination,
                         ::testing::Values("../evil.txt", "..\\evil.txt", "a/../../evil.txt", "x\\..\\..\\evil.txt",
                                           "/tmp/zelk-evil.txt", "\\tmp\\zelk-evil.txt", "C:evil.txt",
                                           "C:\\evil.txt"));

TEST(NegativeSizes, ASkipOverANegativeCountEndsTheWalk) {
    TempDir dir;
    writers::ZipEntry forged = StoredEntry("skip.bin", BytesOf("data"));
    Bytes archive = writers::BuildZip({forged, StoredEntry("later.txt", BytesOf("later"))});
    archive[18] = 0xFC;  // CompressedSize = 0xFFFFFFFC (-4): a skip back onto the header
    archive[19] = archive[20] = archive[21] = 0xFF;
    WriteFile("A.ZIP", archive);
    // The mask leaves skip.bin unselected, so its data is passed over by CompressedSize instead of
    // being decoded.
    ExtractResult r = ExtractWith("A.ZIP", "", "*.txt");
    EXPECT_TRUE(r.Completed);
    EXPECT_TRUE(r.Messages.empty());
    EXPECT_FALSE(Exists("later.txt"));
}

// 0x7FFFFFFF is the largest positive signed 32-bit value: the sign gives no warning, yet adding it
// to a 32-bit position above 0 would overflow.
TEST(NegativeSizes, AHugeSkipNeverWrapsIntoTheBuffer) {
    TempDir dir;
    Bytes archive = writers::BuildZip({StoredEntry("skip.bin", BytesOf("data")), StoredEntry("later.txt", BytesOf("x"))});
    archive[18] = archive[19] = archive[20] = 0xFF;
    archive[21] = 0x7F;  // CompressedSize = 2^31 - 1: beyond the file
    WriteFile("A.ZIP", archive);
    ExtractResult r = ExtractWith("A.ZIP", "", "*.txt");
    EXPECT_TRUE(r.Completed);
    EXPECT_TRUE(r.Messages.empty());
    EXPECT_FALSE(Exists("later.txt"));
}

TEST(NegativeSizes, ASelectedEntryWithANegativeSizeReadsNoData) {
    TempDir dir;
    EntryRun run = ExtractEntryArchive(0, 0, BytesOf("data"), 4, 0);
    ASSERT_TRUE(run.Completed);
    Bytes archive = ReadFile("E.ZIP");
    // The size was 4, stored as 04 00 00 00; setting only the top byte makes it negative as a
    // signed number while the low bytes still say 4.
    archive[21] = 0x80;  // CompressedSize = 0x80000004
    WriteFile("E.ZIP", archive);
    ExtractResult r = ExtractWith("E.ZIP");
    EXPECT_TRUE(r.Completed);
    EXPECT_TRUE(ReadFile("E.BIN").empty());
}

}  // namespace
