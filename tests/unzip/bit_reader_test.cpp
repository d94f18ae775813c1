#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <thread>

#include "bit_reader.h"
#include "extraction.h"
#include "test_support.h"

namespace {

using namespace testing_support;

constexpr const char* ArchiveName = "B.ZIP";

// A run of the extractor standing at the first entry of ArchiveName, set up
// as DecodeEntry sets up an entry. Every compressed byte consumed fires
// OnProgress once, which counts it.
struct EntryReader {
    EntryReader() {
        Component.OnProgress = [this](TObject*, int16_t) { ++BytesConsumed; };
        job.Component = &Component;
        job.ArchiveName = ArchiveName;
        job.InBuffer = platform::AllocArray<uint8_t>(InBufferSize);
        job.OutBuffer = platform::AllocArray<uint8_t>(OutBufferSize);
        OpenArchive(job);
        NextEntry();
    }
    void NextEntry() {
        if (!ReadLocalHeader(job)) throw std::runtime_error("no further entry");
        job.RunningCrc = 0xFFFFFFFF;
        job.CompressedLeft = job.Header.CompressedSize;
        job.LoadFirstByte = true;
        job.BytesOut = 0;
    }
    TUnZip Component{nullptr};
    TUnzipJob job;
    int BytesConsumed = 0;
};

// Writes an archive whose entries hold the given compressed data.
void WriteArchive(const std::vector<Bytes>& entries) {
    std::vector<writers::ZipEntry> zipEntries;
    for (const Bytes& data : entries) zipEntries.push_back(writers::StoredEntry("E" + std::to_string(zipEntries.size()), data));
    WriteFile(ArchiveName, writers::BuildZip(zipEntries));
}

struct Request {
    uint8_t Bits;
    int32_t Value;          // what ReadBits gives
    int BytesConsumed;      // compressed bytes consumed after the call
    bool AtEnd;             // LastInputByte is -1 after the call
};

struct BitCase {
    const char* Name;
    Bytes Data;
    std::vector<Request> Requests;
};

class ReadBitsCase : public ::testing::TestWithParam<BitCase> {};

TEST_P(ReadBitsCase, GivesTheBitsLeastSignificantFirstAndRunsOneByteAhead) {
    TempDir dir;
    WriteArchive({GetParam().Data});
    EntryReader reader;
    for (std::size_t k = 0; k < GetParam().Requests.size(); ++k) {
        const Request& r = GetParam().Requests[k];
        SCOPED_TRACE("request " + std::to_string(k + 1));
        EXPECT_EQ(ReadBits(reader.job, r.Bits), r.Value);
        EXPECT_EQ(reader.BytesConsumed, r.BytesConsumed);
        EXPECT_EQ(LastInputByte == -1, r.AtEnd);
    }
}

INSTANTIATE_TEST_SUITE_P(
    BitReader, ReadBitsCase,
    ::testing::Values(
        BitCase{"B501", {0xB5, 0x01}, {{3, 5, 1, false}, {6, 54, 2, false}, {7, 0, 2, true}, {1, -1, 2, true}}},
        BitCase{"SixteenBits", {0x34, 0x12}, {{16, 0x1234, 2, true}}},
        BitCase{"NextByteIsLoadedAsSoonAsTheBufferEmpties", {0x34, 0x12, 0x56}, {{8, 0x34, 2, false}, {8, 0x12, 3, false}}},
        BitCase{"RequestEndingOnTheLastBit", {0xFF}, {{8, 255, 1, true}, {1, -1, 1, true}}},
        BitCase{"DataEndingInsideARequest", {0xAA}, {{9, -1, 1, true}, {9, -1, 1, true}, {1, -1, 1, true}}},
        BitCase{"NoData", {}, {{1, -1, 0, true}, {8, -1, 0, true}}}),
    [](const ::testing::TestParamInfo<BitCase>& info) { return std::string(info.param.Name); });

TEST(BitReader, WithoutDataEveryCallTriesTheFirstLoadAgain) {
    TempDir dir;
    WriteArchive({{}});
    EntryReader reader;
    EXPECT_EQ(ReadBits(reader.job, 1), -1);
    EXPECT_TRUE(reader.job.LoadFirstByte);
    EXPECT_EQ(ReadBits(reader.job, 1), -1);
    EXPECT_TRUE(reader.job.LoadFirstByte);
}

TEST(BitReader, TheNextEntryStartsWithItsOwnFirstBit) {
    TempDir dir;
    WriteArchive({{0xAB, 0xCD}, {0x5A}});
    EntryReader reader;
    // 12 bits leave the upper half of 0xCD unread in the bit buffer.
    EXPECT_EQ(ReadBits(reader.job, 12), 0xDAB);
    reader.NextEntry();
    EXPECT_EQ(ReadBits(reader.job, 8), 0x5A);
}

TEST(BitReader, AnExtractionOnAnotherThreadLeavesThisOnesEndOfDataAlone) {
    TempDir dir;
    WriteArchive({{0xF0}});
    EntryReader here;
    EXPECT_EQ(ReadBits(here.job, 4), 0x0);
    std::thread([] {
        EntryReader there;
        EXPECT_EQ(ReadBits(there.job, 8), 0xF0);
        EXPECT_EQ(LastInputByte, -1);
    }).join();
    EXPECT_EQ(ReadBits(here.job, 4), 0xF);
}

class WindowCase : public ::testing::TestWithParam<uint16_t> {};

TEST_P(WindowCase, ClearedWindowWrapsAfterWindowSizeBytes) {
    TempDir dir;
    WriteArchive({{}});
    EntryReader reader;
    TUnzipJob& job = reader.job;
    job.EntryName = "W.BIN";
    ASSERT_TRUE(CreateOutput(job));
    job.WindowSize = GetParam();
    job.Window = platform::AllocArray<uint8_t>(job.WindowSize);
    std::fill_n(job.Window.get(), job.WindowSize, uint8_t{0xCC});
    job.WindowPos = 17;
    job.ExpandState = 3;

    ClearWindow(job);
    EXPECT_EQ(std::count(job.Window.get(), job.Window.get() + job.WindowSize, 0), job.WindowSize);
    EXPECT_EQ(job.WindowPos, 0);
    EXPECT_EQ(job.ExpandState, 0);

    Bytes output;
    for (int k = 0; k < job.WindowSize; ++k) output.push_back(static_cast<uint8_t>(k * 7));
    for (uint8_t b : output) OutputWindowByte(job, b);
    EXPECT_EQ(job.WindowPos, 0);
    EXPECT_TRUE(std::equal(output.begin(), output.end(), job.Window.get()));

    OutputWindowByte(job, 0xEE);
    output.push_back(0xEE);
    EXPECT_EQ(job.Window[0], 0xEE);
    EXPECT_EQ(job.Window[1], output[1]);
    EXPECT_EQ(job.WindowPos, 1);
    // Every byte also went to the entry's output exactly once.
    EXPECT_EQ(job.BytesOut, static_cast<int32_t>(output.size()));
    SettleCrc(job);
    EXPECT_EQ(~job.RunningCrc, writers::Crc32Of(output));
}

INSTANTIATE_TEST_SUITE_P(BitReader, WindowCase, ::testing::Values(uint16_t{4096}, uint16_t{8192}));

}  // namespace
