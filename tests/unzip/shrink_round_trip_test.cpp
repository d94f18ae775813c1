#include <gtest/gtest.h>

#include "tests/support/shrink_samples.h"
#include "tests/support/test_support.h"
#include "tests/unzip/shrink_codes.h"
#include "tools/writers/legacy_methods.h"

namespace {

using namespace testing_support;

struct SampleCase {
    const char* Name;
    Bytes (*Make)(std::size_t);
    std::size_t Size;
};

class ShrinkRoundTrip : public ::testing::TestWithParam<SampleCase> {};

// Large enough that every kind reaches 13-bit codes and clears its table
// several times, so reuse of freed codes is exercised on both sides.
TEST_P(ShrinkRoundTrip, DecodesWhatTheWriterShrank) {
    const Bytes data = GetParam().Make(GetParam().Size);
    const Bytes shrunk = writers::Shrink(data);
    const StreamEscapes escapes = ScanEscapes(shrunk);
    EXPECT_EQ(escapes.WidestCode, 13);
    EXPECT_GE(escapes.PartialClears, 3);

    TempDir dir;
    const EntryRun run = RunEntryOf(1, 0, shrunk, data);
    EXPECT_TRUE(run.Messages.empty());
    EXPECT_TRUE(run.Output == data);
}

INSTANTIATE_TEST_SUITE_P(Shrink, ShrinkRoundTrip,
                         ::testing::Values(SampleCase{"Text", SampleText, 150000},
                                           SampleCase{"Binary", SampleBinary, 100000},
                                           SampleCase{"Random", SampleRandom, 40000},
                                           SampleCase{"Runs", SampleRuns, 200000}),
                         [](const ::testing::TestParamInfo<SampleCase>& info) { return std::string(info.param.Name); });

struct ClearingCase {
    const char* Name;
    Bytes (*Make)(std::size_t);
    std::size_t Size;
    int PartialClears;  // at least
    bool ChainThroughTheNextCode;  // some code's chain meets the code about to be added
};

class ShrinkClearingAfterTheCodeInHand : public ::testing::TestWithParam<ClearingCase> {};

// Clears that may free the code in hand hang the next code from a free
// prefix; the repeated patterns also make codes whose chain meets that
// prefix as the code about to be added. Both roads decode every entry.
TEST_P(ShrinkClearingAfterTheCodeInHand, DecodesWhatTheWriterShrank) {
    const Bytes data = GetParam().Make(GetParam().Size);
    const writers::ShrunkStream shrunk = writers::ShrinkCounting(data, writers::ShrinkClearing::AfterTheCodeInHand);
    const StreamEscapes escapes = ScanEscapes(shrunk.Data);
    EXPECT_EQ(escapes.WidestCode, 13);
    EXPECT_GE(escapes.PartialClears, GetParam().PartialClears);
    if (GetParam().ChainThroughTheNextCode) {
        EXPECT_GT(shrunk.ChainsThroughTheNextCode, 0);
    }

    TempDir dir;
    const EntryRun run = RunEntryOf(1, 0, shrunk.Data, data);
    EXPECT_TRUE(run.Messages.empty());
    EXPECT_TRUE(run.Output == data);
}

INSTANTIATE_TEST_SUITE_P(Shrink, ShrinkClearingAfterTheCodeInHand,
                         ::testing::Values(ClearingCase{"Repeats90000", SampleRepeats, 90000, 5, true},
                                           ClearingCase{"Repeats150000", SampleRepeats, 150000, 10, true},
                                           ClearingCase{"Repeats250000", SampleRepeats, 250000, 20, true},
                                           ClearingCase{"Text", SampleText, 150000, 5, false},
                                           ClearingCase{"Random", SampleRandom, 40000, 3, false},
                                           ClearingCase{"Runs", SampleRuns, 200000, 5, false}),
                         [](const ::testing::TestParamInfo<ClearingCase>& info) { return std::string(info.param.Name); });

TEST(ShrinkRoundTrip, ShortInputs) {
    TempDir dir;
    for (const char* text : {"", "x", "xy", "xxxxxxxxxxxxxxxxxxxxxxxxx", "abababababab"}) {
        SCOPED_TRACE(text);
        const Bytes data = BytesOf(text);
        const EntryRun run = RunEntryOf(1, 0, writers::Shrink(data), data);
        EXPECT_TRUE(run.Messages.empty());
        EXPECT_EQ(run.Output, data);
    }
}

}  // namespace
