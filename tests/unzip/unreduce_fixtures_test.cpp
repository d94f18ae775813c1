// Reduced data written by other compressors: every reduced entry of the
// legacy archives, and bare reduced streams with their expected output.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/test_support.h"

namespace {

using namespace testing_support;

// One entry of a fixture archive with the size and CRC-32 of its uncompressed contents, which
// stand in for a copy of the expected file.
struct ArchiveEntry {
    const char* Archive;
    const char* Entry;
    uint32_t Size;
    uint32_t Crc32;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ArchiveEntry; without it a failing case would be printed as raw bytes.
void PrintTo(const ArchiveEntry& e, std::ostream* os) { *os << e.Archive << ":" << e.Entry; }

// Adds nothing of its own; it only ties the parameter type to the suite name.
class ReducedArchiveEntry : public ::testing::TestWithParam<ArchiveEntry> {};

TEST_P(ReducedArchiveEntry, ExtractsToItsSizeAndCrc) {
    const ArchiveEntry& e = GetParam();
    TempDir dir;
    // The copy gets a short fixed name inside the temporary directory, so the extractor does not
    // work on the fixture itself.
    std::filesystem::copy_file(FixturePath(std::string("legacy/") + e.Archive), "A.ZIP");
    // The entry's own name serves as the pattern, so the other entries of the archive are passed
    // over and cannot add messages to this case.
    const ExtractResult r = ExtractWith("A.ZIP", "", e.Entry);
    EXPECT_TRUE(r.Completed);
    // The streamed part is evaluated only when the expectation fails, that is when there is a
    // first message, so front() is not called on an empty vector.
    EXPECT_TRUE(r.Messages.empty()) << r.Messages.front();
    const Bytes output = ReadFile(e.Entry);
    EXPECT_EQ(output.size(), e.Size);
    EXPECT_EQ(writers::Crc32Of(output), e.Crc32);
}

// Sizes and CRCs as the manifest of the fixtures lists them.
INSTANTIATE_TEST_SUITE_P(Legacy, ReducedArchiveEntry,
                         ::testing::Values(ArchiveEntry{"sc-Zip.reduce1.zip", "TEST.EXE", 45056, 0xcfb109c8},
                                           ArchiveEntry{"sc-Zip.reduce1.zip", "TEST.JPG", 40372, 0x088814e3},
                                           ArchiveEntry{"sc-Zip.reduce2.zip", "TEST.EXE", 45056, 0xcfb109c8},
                                           ArchiveEntry{"sc-Zip.reduce2.zip", "TEST.JPG", 40372, 0x088814e3},
                                           ArchiveEntry{"sc-Zip.reduce3.zip", "TEST.EXE", 45056, 0xcfb109c8},
                                           ArchiveEntry{"sc-Zip.reduce3.zip", "TEST.JPG", 40372, 0x088814e3},
                                           ArchiveEntry{"sc-Zip.reduce4.zip", "TEST.EXE", 45056, 0xcfb109c8},
                                           ArchiveEntry{"sc-Zip.reduce4.zip", "TEST.JPG", 40372, 0x088814e3},
                                           ArchiveEntry{"d2a-HWREDUCE.ZIP", "TESTDAT1.TXT", 2009, 0xc71a6911},
                                           ArchiveEntry{"d2a-HWREDUCE.ZIP", "TESTDAT3.TXT", 81410, 0xc065e9c4},
                                           ArchiveEntry{"zip2-reduce.zip", "first.txt", 1092, 0x22957a6e}));

// A compressed stream without any ZIP records around it. Method is the ZIP method number, one more
// than the reduce factor: reduce1 is method 2 and reduce4 is method 5.
struct RawStream {
    const char* Stream;
    uint16_t Method;
    const char* Expected;
    std::size_t TrailingZeros;  // zero bytes that follow the expected file's contents
};

void PrintTo(const RawStream& s, std::ostream* os) { *os << s.Stream; }

class ReducedRawStream : public ::testing::TestWithParam<RawStream> {};

TEST_P(ReducedRawStream, DecodesToTheExpectedBytes) {
    const RawStream& s = GetParam();
    Bytes expected = ReadFile(FixturePath(std::string("legacy/raw/") + s.Expected));
    // resize fills the added bytes with zeros, and with TrailingZeros at 0 it changes nothing.
    expected.resize(expected.size() + s.TrailingZeros);
    const Bytes stream = ReadFile(FixturePath(std::string("legacy/raw/") + s.Stream));
    TempDir dir;
    // A bare stream carries neither its uncompressed size nor a checksum, so the expected bytes
    // are handed over along with it. An empty message list then also means that no CRC mismatch
    // was reported.
    const EntryRun run = RunEntryOf(s.Method, 0, stream, expected);
    EXPECT_TRUE(run.Messages.empty()) << run.Messages.front();
    EXPECT_EQ(run.Output, expected);
}

// Each mzx file appears at all four factors against the same expected file, so a failure at a
// single factor points to the way the decoder splits length and distance bits for that method. The
// two zip2 streams share one expected file as well, and only the second continues with 1024 zero
// bytes after it.
INSTANTIATE_TEST_SUITE_P(Legacy, ReducedRawStream,
                         ::testing::Values(RawStream{"mzx-CN_S.CHR.reduce1", 2, "mzx-CN_S.CHR", 0},
                                           RawStream{"mzx-CN_S.CHR.reduce2", 3, "mzx-CN_S.CHR", 0},
                                           RawStream{"mzx-CN_S.CHR.reduce3", 4, "mzx-CN_S.CHR", 0},
                                           RawStream{"mzx-CN_S.CHR.reduce4", 5, "mzx-CN_S.CHR", 0},
                                           RawStream{"mzx-dch1.reduce1", 2, "mzx-dch1.txt", 0},
                                           RawStream{"mzx-dch1.reduce2", 3, "mzx-dch1.txt", 0},
                                           RawStream{"mzx-dch1.reduce3", 4, "mzx-dch1.txt", 0},
                                           RawStream{"mzx-dch1.reduce4", 5, "mzx-dch1.txt", 0},
                                           RawStream{"mzx-freaksof.reduce1", 2, "mzx-FREAKSOF.MZX", 0},
                                           RawStream{"mzx-freaksof.reduce2", 3, "mzx-FREAKSOF.MZX", 0},
                                           RawStream{"mzx-freaksof.reduce3", 4, "mzx-FREAKSOF.MZX", 0},
                                           RawStream{"mzx-freaksof.reduce4", 5, "mzx-FREAKSOF.MZX", 0},
                                           RawStream{"zip2-reduce_hamlet_2048.bin", 5, "zip2-implode_hamlet_2048.out", 0},
                                           RawStream{"zip2-reduce_zero_reduced.bin", 5, "zip2-implode_hamlet_2048.out",
                                                     1024}));

}  // namespace
