// Shrunk entries written by the old compressors and by independent ones.
#include <gtest/gtest.h>

#include "tests/support/test_support.h"

namespace {

using namespace testing_support;

// Entry is both the mask handed to the extractor and the name of the file read back, so it must be
// a plain name without wildcards.
struct LegacyEntry {
    const char* Archive;
    const char* Entry;
    std::size_t Size;
    uint32_t Crc32;
};

class LegacyShrunkEntry : public ::testing::TestWithParam<LegacyEntry> {};

// Size and CRC-32 as the fixtures' manifest lists them; the extractor also
// checks the CRC stored in the archive.
TEST_P(LegacyShrunkEntry, ExtractsToItsStoredCrc) {
    const LegacyEntry& e = GetParam();
    TempDir dir;
    WriteFile("L.ZIP", ReadFile(FixturePath(std::string("legacy/") + e.Archive)));
    const ExtractResult r = ExtractWith("L.ZIP", "", e.Entry);
    EXPECT_TRUE(r.Completed);
    // The streamed text is evaluated only when the check fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(r.Messages.empty()) << r.Messages.front();
    const Bytes output = ReadFile(e.Entry);
    EXPECT_EQ(output.size(), e.Size);
    EXPECT_EQ(writers::Crc32Of(output), e.Crc32);
}

// TECT.TXT has the same size and CRC in five sc-Zip archives, so all five must give the same text.
INSTANTIATE_TEST_SUITE_P(
    Legacy, LegacyShrunkEntry,
    ::testing::Values(LegacyEntry{"cc-SHRUNK.ZIP", "TEST1.XML", 76, 0x393a497a},
                      LegacyEntry{"cc-SHRUNK.ZIP", "TEST2.XML", 81, 0xd19abf92},
                      LegacyEntry{"cc-moby-imploded.zip", "moby.122", 328, 0x449504af},
                      LegacyEntry{"d2a-HWSHRINK.ZIP", "TESTDAT1.TXT", 2009, 0xc71a6911},
                      LegacyEntry{"d2a-HWSHRINK.ZIP", "TESTDAT2.TXT", 469, 0xc8ddc359},
                      LegacyEntry{"d2a-HWSHRINK.ZIP", "TESTDAT3.TXT", 81410, 0xc065e9c4},
                      LegacyEntry{"sc-Zip.reduce1.zip", "TECT.TXT", 15498, 0x9bd160fa},
                      LegacyEntry{"sc-Zip.reduce2.zip", "TECT.TXT", 15498, 0x9bd160fa},
                      LegacyEntry{"sc-Zip.reduce3.zip", "TECT.TXT", 15498, 0x9bd160fa},
                      LegacyEntry{"sc-Zip.reduce4.zip", "TECT.TXT", 15498, 0x9bd160fa},
                      LegacyEntry{"sc-Zip.shrink.zip", "TECT.TXT", 15498, 0x9bd160fa},
                      LegacyEntry{"sc-Zip.shrink.zip", "TEST.EXE", 45056, 0xcfb109c8},
                      LegacyEntry{"zip2-shrink.zip", "FIRST.TXT", 1092, 0x22957a6e}),
    [](const ::testing::TestParamInfo<LegacyEntry>& info) {
        // GoogleTest wants unique names of letters, digits and underscores. The archive alone
        // would repeat, as cc-SHRUNK.ZIP has two rows; with the entry added, the first becomes
        // cc_SHRUNK_ZIP_TEST1_XML.
        std::string name = std::string(info.param.Archive) + "_" + info.param.Entry;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

// Both members are file names under legacy/raw. The output name can't be derived from the stream
// name: mzx-dch1.shrink pairs with mzx-dch1.txt.
struct RawStream {
    const char* Stream;
    const char* Output;
};

class RawShrunkStream : public ::testing::TestWithParam<RawStream> {};

// Bare streams with their expected output, framed here as one entry.
TEST_P(RawShrunkStream, DecodesToItsExpectedOutput) {
    const Bytes expected = ReadFile(FixturePath(std::string("legacy/raw/") + GetParam().Output));
    const Bytes stream = ReadFile(FixturePath(std::string("legacy/raw/") + GetParam().Stream));
    TempDir dir;
    // Method 1 is Shrink in the ZIP format. The expected bytes also supply the CRC in the header,
    // so a wrong decode should show up as a message too.
    const EntryRun run = RunEntryOf(1, 0, stream, expected);
    EXPECT_TRUE(run.Messages.empty());
    // Comparing inside EXPECT_TRUE keeps the contents of both files out of the failure report.
    EXPECT_TRUE(run.Output == expected);
}

INSTANTIATE_TEST_SUITE_P(Legacy, RawShrunkStream,
                         ::testing::Values(RawStream{"mzx-CN_S.CHR.shrink", "mzx-CN_S.CHR"},
                                           RawStream{"mzx-dch1.shrink", "mzx-dch1.txt"},
                                           RawStream{"mzx-freaksof.shrink", "mzx-FREAKSOF.MZX"}));

}  // namespace
