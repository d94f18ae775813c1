#include <gtest/gtest.h>

#include "tests/support/test_support.h"
#include "tests/unzip/shrink_codes.h"
#include "tests/unzip/shrink_samples.h"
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
