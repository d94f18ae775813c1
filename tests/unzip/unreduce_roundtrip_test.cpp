// The reduce writer and the decoder against each other, for all four
// compression factors.
#include <gtest/gtest.h>

#include <tuple>

#include "tests/support/test_support.h"
#include "tools/writers/legacy_methods.h"

namespace {

using namespace testing_support;

constexpr uint8_t Esc = 0x90;

// A small deterministic generator, so that failures repeat.
class Lcg {
public:
    explicit Lcg(uint32_t seed) : state_(seed) {}
    uint32_t Next() {
        state_ = state_ * 1664525u + 1013904223u;
        return state_ >> 8;
    }
    uint8_t Byte() { return static_cast<uint8_t>(Next()); }
    Bytes Fill(std::size_t n) {
        Bytes b(n);
        for (uint8_t& x : b) x = Byte();
        return b;
    }

private:
    uint32_t state_;
};

// Some 20 KB of words and sentences: short and long repeats at every
// distance, window wrapped several times.
Bytes Text() {
    static const char* const Words[] = {"the", "book", "of", "generations", "and", "in", "those", "days",
                                        "came", "word", "spoken", "by", "prophet", "saying", "behold", "unto"};
    Lcg rng(7);
    std::string text;
    while (text.size() < 20000) {
        text += Words[rng.Next() % 16];
        text += rng.Next() % 9 == 0 ? ".\r\n" : " ";
    }
    return BytesOf(text);
}

// Noise, runs of zeros longer than the longest match, and earlier blocks
// repeated at distances near and far.
Bytes Binary() {
    Lcg rng(11);
    Bytes b = rng.Fill(3000);
    b.insert(b.end(), 1000, 0);
    for (int k = 0; k < 40; ++k) {
        const std::size_t length = 3 + rng.Next() % 300;
        const std::size_t distance = 1 + rng.Next() % 4096;
        const std::size_t from = b.size() - std::min(distance, b.size());
        for (std::size_t i = 0; i < length; ++i) b.push_back(b[from + i]);
        const Bytes noise = rng.Fill(rng.Next() % 50);
        b.insert(b.end(), noise.begin(), noise.end());
    }
    return b;
}

// The escape byte everywhere: alone, in long runs, before 0 and in noise.
Bytes EscapeRich() {
    Lcg rng(13);
    Bytes b;
    for (int k = 0; k < 200; ++k) {
        switch (rng.Next() % 4) {
            case 0: b.push_back(Esc); break;
            case 1: b.insert(b.end(), 1 + rng.Next() % 600, Esc); break;
            case 2: b.insert(b.end(), {Esc, 0, Esc, 0}); break;
            default:
                for (uint32_t i = rng.Next() % 40; i > 0; --i) b.push_back(rng.Next() % 3 == 0 ? Esc : rng.Byte());
        }
    }
    return b;
}

enum class Kind { Text, Binary, EscapeRich };

Bytes DataOf(Kind kind) {
    switch (kind) {
        case Kind::Text: return Text();
        case Kind::Binary: return Binary();
        default: return EscapeRich();
    }
}

class UnreduceRoundTrip : public ::testing::TestWithParam<std::tuple<uint16_t, Kind>> {};

TEST_P(UnreduceRoundTrip, WriterOutputDecodesToTheOriginal) {
    const auto [method, kind] = GetParam();
    const Bytes data = DataOf(kind);
    TempDir dir;
    const EntryRun run = RunEntryOf(method, 0, writers::Reduce(data, method - 1), data);
    EXPECT_TRUE(run.Completed);
    EXPECT_TRUE(run.Messages.empty()) << run.Messages.front();
    EXPECT_EQ(run.Output, data);
}

std::string CaseName(const ::testing::TestParamInfo<std::tuple<uint16_t, Kind>>& info) {
    static const char* const Names[] = {"Text", "Binary", "EscapeRich"};
    return "Method" + std::to_string(std::get<0>(info.param)) + "_" + Names[static_cast<int>(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(AllFactors, UnreduceRoundTrip,
                         ::testing::Combine(::testing::Values(uint16_t{2}, uint16_t{3}, uint16_t{4}, uint16_t{5}),
                                            ::testing::Values(Kind::Text, Kind::Binary, Kind::EscapeRich)),
                         CaseName);

// A block repeated exactly at the largest distance of the factor (512 to
// 4096) is found by the writer, which the size shows, and is copied back.
TEST(ReduceWriter, ReachesTheLargestDistanceOfEachFactor) {
    for (int factor = 1; factor <= 4; ++factor) {
        SCOPED_TRACE(factor);
        const std::size_t largest = std::size_t{256} << factor;
        Lcg rng(static_cast<uint32_t>(factor));
        const Bytes block = rng.Fill(200);
        const Bytes filler = rng.Fill(largest - block.size());
        Bytes repeated = block;
        repeated.insert(repeated.end(), filler.begin(), filler.end());
        Bytes fresh = repeated;
        repeated.insert(repeated.end(), block.begin(), block.end());
        const Bytes other = rng.Fill(block.size());
        fresh.insert(fresh.end(), other.begin(), other.end());

        const Bytes compressed = writers::Reduce(repeated, factor);
        EXPECT_LT(compressed.size() + 150, writers::Reduce(fresh, factor).size());
        TempDir dir;
        const EntryRun run = RunEntryOf(static_cast<uint16_t>(factor + 1), 0, compressed, repeated);
        EXPECT_TRUE(run.Messages.empty());
        EXPECT_EQ(run.Output, repeated);
    }
}

TEST(ReduceWriter, CompressesText) {
    const Bytes text = Text();
    for (int factor = 1; factor <= 4; ++factor) EXPECT_LT(writers::Reduce(text, factor).size(), text.size() / 2);
}

}  // namespace
