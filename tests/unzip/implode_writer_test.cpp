// The implode writer: its matches and codes, and round trips through the
// extractor for all four variants.
#include <gtest/gtest.h>

#include <tuple>

#include "tests/unzip/implode_samples.h"
#include "tools/writers/implode_codes.h"
#include "tools/writers/implode_matcher.h"
#include "tools/writers/legacy_methods.h"

namespace {

using namespace testing_support;
using namespace implode_samples;

// Make is a plain function pointer, so only lambdas without captures fit, and the data are built
// when a test calls it. Name becomes part of a test name, so it keeps to letters and digits.
struct Sample {
    const char* Name;
    Bytes (*Make)();
};

const Sample Samples[] = {
    {"Text", [] { return Text(60000); }},
    {"Binary", [] { return Binary(40000); }},
    {"Random", [] { return Random(30000); }},
    {"Runs", [] { return Runs(50000); }},
    {"RepeatedAt4096", [] { return RepeatedAtWindowSize(4096); }},
    {"RepeatedAt8192", [] { return RepeatedAtWindowSize(8192); }},
    {"Empty", [] { return Bytes{}; }},
    {"OneByte", [] { return Bytes{'x'}; }},
};

class ImplodeRoundTrip : public ::testing::TestWithParam<std::tuple<uint16_t, Sample>> {};

TEST_P(ImplodeRoundTrip, ExtractsToTheOriginal) {
    const auto& [flags, sample] = GetParam();
    const Bytes original = sample.Make();
    TempDir dir;
    const EntryRun r = RunEntryOf(6, flags, writers::Implode(original, flags), original);
    // The streamed text is evaluated only when the check fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(r.Messages.empty()) << r.Messages.front();
    EXPECT_EQ(r.Output, original);
}

INSTANTIATE_TEST_SUITE_P(AllVariants, ImplodeRoundTrip,
                         ::testing::Combine(::testing::Values(0, 2, 4, 6), ::testing::ValuesIn(Samples)),
                         [](const auto& info) {
                             // Yields names such as Flags6RepeatedAt8192, which must differ for
                             // each pair of flags and sample.
                             return "Flags" + std::to_string(std::get<0>(info.param)) + std::get<1>(info.param).Name;
                         });

struct Window {
    uint32_t Size;
    uint32_t MinLength;
};

class ImplodeMatches : public ::testing::TestWithParam<Window> {};

TEST_P(ImplodeMatches, RunsAreCoveredByMatchesOfTheLongestLength) {
    const uint32_t maxLength = GetParam().MinLength + 63 + 255;
    // With MinLength 2, maxLength is 320 and the input 3201 zeros: one literal, as nothing
    // precedes the first byte, then ten matches of 320 that overlap their own source. That makes
    // the 11 tokens.
    const Bytes zeros(10 * maxLength + 1, 0);
    const std::vector<writers::ImplodeToken> tokens =
        writers::FindImplodeMatches(zeros, GetParam().Size, GetParam().MinLength, maxLength);
    // An ASSERT, because the lines below index into tokens.
    ASSERT_EQ(tokens.size(), 11u);
    EXPECT_EQ(tokens[0].Length, 0);
    for (std::size_t k = 1; k < tokens.size(); ++k) EXPECT_EQ(tokens[k].Length, maxLength);
}

TEST_P(ImplodeMatches, CopiesAreFoundTheWholeWindowBack) {
    const uint32_t window = GetParam().Size;
    const Bytes data = RepeatedAtWindowSize(window);
    const std::vector<writers::ImplodeToken> tokens =
        writers::FindImplodeMatches(data, window, GetParam().MinLength, GetParam().MinLength + 63 + 255);
    uint32_t farBytes = 0;
    for (const writers::ImplodeToken& t : tokens) {
        EXPECT_LE(t.Value, window);
        // Length 0 marks a literal; for a match, Value is the distance back. Only matches at
        // exactly the window's size count, so a search stopping one byte short would fail: window
        // 4096 with MinLength 3 needs at least 4093 such bytes.
        if (t.Length > 0 && t.Value == window) farBytes += t.Length;
    }
    // A short chance match may cover the first bytes of the second copy.
    EXPECT_GE(farBytes, window - GetParam().MinLength);
}

INSTANTIATE_TEST_SUITE_P(AllVariants, ImplodeMatches,
                         ::testing::Values(Window{4096, 2}, Window{8192, 2}, Window{4096, 3}, Window{8192, 3}));

// Counts that grow like the Fibonacci numbers make an unlimited code 63 bits
// deep; the limited lengths stay within 16 bits and still fill the code
// space exactly, unused symbols included.
TEST(ImplodeCodes, LengthsAreLimitedAndFillTheCodeSpace) {
    // Symbols 0 and 60 to 63 keep a count of zero, yet must still get a code. The larger counts
    // pass 32 bits, hence uint64_t.
    std::vector<uint64_t> counts(64, 0);
    counts[1] = 1;
    for (std::size_t k = 2; k < 60; ++k) counts[k] = counts[k - 1] + counts[k - 2];
    const std::vector<uint8_t> lengths = writers::LimitedCodeLengths(counts, writers::MaxImplodeCodeLength);
    uint32_t space = 0;
    for (uint8_t length : lengths) {
        // Both bounds are asserted before the shift below, which relies on a length of 1 to 16.
        ASSERT_GE(length, 1);
        ASSERT_LE(length, 16);
        // A code of length n takes 2^(16-n) of the 65536 slots: length 1 takes 32768, length 16
        // takes one. A sum of exactly 65536 leaves no gap and no overlap.
        space += 1u << (16 - length);
    }
    EXPECT_EQ(space, 1u << 16);
    // Symbol 59 has the largest count, so its code must be shorter than that of the much rarer
    // symbol 30.
    EXPECT_LT(lengths[59], lengths[30]);
}

}  // namespace
