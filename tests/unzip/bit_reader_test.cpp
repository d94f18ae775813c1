/*
 * Checks the two ends of decoding: ReadBits, which takes bits from an entry's compressed bytes,
 * and the sliding window, through which decoded bytes reach the entry's output. A MemoryEntry
 * supplies both the Source that is read and the Sink that is written, so no archive is needed. The
 * bit tests also pin down when the next byte is loaded and when LastInputByte turns to -1, since
 * the reader's state carries over from one call to the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <thread>

#include "tests/support/test_support.h"
#include "tests/unzip/memory_entry.h"
#include "unzip/decode/sliding_window.h"

namespace {

using namespace testing_support;

using namespace tqzip;

struct Request {
    uint8_t Bits;
    // -1 when the data end before the request is filled.
    int32_t Value;          // what ReadBits gives
    int BytesConsumed;      // compressed bytes consumed after the call
    bool AtEnd;             // LastInputByte is -1 after the call
};

struct BitCase {
    const char* Name;
    Bytes Data;
    // Made in order on one entry, so each request starts at the bit where the previous one
    // stopped.
    std::vector<Request> Requests;
};

class ReadBitsCase : public ::testing::TestWithParam<BitCase> {};

// With events, every byte consumed fires one; without, the bytes come
// straight from the input buffer. Both give the same bits.
TEST_P(ReadBitsCase, GivesTheBitsLeastSignificantFirstAndRunsOneByteAhead) {
    for (const bool events : {true, false}) {
        SCOPED_TRACE(events ? "with events" : "without events");
        MemoryEntry entry(GetParam().Data, events);
        for (std::size_t k = 0; k < GetParam().Requests.size(); ++k) {
            const Request& r = GetParam().Requests[k];
            SCOPED_TRACE("request " + std::to_string(k + 1));
            EXPECT_EQ(ReadBits(entry.Source, r.Bits), r.Value);
            EXPECT_EQ(entry.BytesConsumed(), r.BytesConsumed);
            if (events) {
                EXPECT_EQ(entry.Events, r.BytesConsumed);
            }
            EXPECT_EQ(entry.Source.LastInputByte == -1, r.AtEnd);
        }
    }
}

// In B501, 0xB5 is 10110101: its low three bits give 5 and leave 10110, which is 22. The next six
// bits add the lowest bit of 0x01 as bit 5, so 22 + 32 = 54, and the last seven bits are 0. In
// DataEndingInsideARequest the failed 9-bit request uses up the eight bits there were, so even one
// bit fails afterwards.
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

// LoadFirstByte must stay set after a failed load; ReadBits still owes the entry its first byte.
TEST(BitReader, WithoutDataEveryCallTriesTheFirstLoadAgain) {
    MemoryEntry entry({});
    EXPECT_EQ(ReadBits(entry.Source, 1), -1);
    EXPECT_TRUE(entry.Source.LoadFirstByte);
    EXPECT_EQ(ReadBits(entry.Source, 1), -1);
    EXPECT_TRUE(entry.Source.LoadFirstByte);
}

TEST(BitReader, TheNextEntryStartsWithItsOwnFirstBit) {
    MemoryEntry entry({0xAB, 0xCD, 0x5A});
    entry.NextEntry(2);
    // 12 bits leave the upper half of 0xCD unread in the bit buffer.
    EXPECT_EQ(ReadBits(entry.Source, 12), 0xDAB);
    // The leftover 0xC must be dropped here. If it were kept, these eight bits would be 0xC
    // followed by the low half of 0x5A, giving 0xAC.
    entry.NextEntry(1);
    EXPECT_EQ(ReadBits(entry.Source, 8), 0x5A);
}

TEST(BitReader, AnExtractionOnAnotherThreadLeavesThisOnesEndOfDataAlone) {
    MemoryEntry here({0xF0});
    EXPECT_EQ(ReadBits(here.Source, 4), 0x0);
    // The other extraction runs to its end between the two reads here, and the join fixes that
    // order. An end-of-data mark shared by both would spoil the second read, which still has the
    // upper half of 0xF0 to give.
    std::thread([] {
        MemoryEntry there({0xF0});
        EXPECT_EQ(ReadBits(there.Source, 8), 0xF0);
        EXPECT_EQ(there.Source.LastInputByte, -1);
    }).join();
    EXPECT_EQ(ReadBits(here.Source, 4), 0xF);
}

class WindowCase : public ::testing::TestWithParam<uint16_t> {};

TEST_P(WindowCase, ClearedWindowWrapsAfterWindowSizeBytes) {
    MemoryEntry entry({});
    TEntrySink& sink = entry.Sink;
    TSlidingWindow window;
    AllocWindow(window, GetParam());
    // Dirty bytes and a position other than 0 make sure that ClearWindow itself does the
    // resetting, not the allocation.
    std::fill_n(window.Bytes.get(), window.Size, uint8_t{0xCC});
    window.Pos = 17;

    ClearWindow(window);
    EXPECT_EQ(std::count(window.Bytes.get(), window.Bytes.get() + window.Size, 0), window.Size);
    EXPECT_EQ(window.Pos, 0);

    Bytes output;
    for (int k = 0; k < window.Size; ++k) output.push_back(static_cast<uint8_t>(k * 7));
    for (uint8_t b : output) OutputWindowByte(sink, window, b);
    // The position wraps as soon as the last slot is filled, not on the following write.
    EXPECT_EQ(window.Pos, 0);
    EXPECT_TRUE(std::equal(output.begin(), output.end(), window.Bytes.get()));

    // One byte past the size overwrites the oldest slot alone; slot 1 still holds 7.
    OutputWindowByte(sink, window, 0xEE);
    output.push_back(0xEE);
    EXPECT_EQ(window.Bytes[0], 0xEE);
    EXPECT_EQ(window.Bytes[1], output[1]);
    EXPECT_EQ(window.Pos, 1);
    // Every byte also went to the entry's output exactly once.
    EXPECT_EQ(sink.BytesOut, static_cast<int32_t>(output.size()));
    // SettleCrc has to come before RunningCrc is read. The running value lacks CRC-32's final
    // complement, hence the inversion.
    SettleCrc(sink);
    EXPECT_EQ(~sink.RunningCrc, writers::Crc32Of(output));
    EXPECT_EQ(entry.Output(), output);
}

INSTANTIATE_TEST_SUITE_P(BitReader, WindowCase, ::testing::Values(uint16_t{4096}, uint16_t{8192}));

}  // namespace
