// Throughput of unshrinking: one shrunk entry of 1 MB, decoded in memory.
// The bytes counted are the entry's uncompressed bytes; the figure includes
// the CRC and collecting the output in memory. Text makes long strings and
// few clears; random bytes make one- and two-byte strings and a partial
// clear about every 9 KB.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>

#include "bench/bench_support.h"
#include "tools/writers/legacy_methods.h"

namespace {

writers::Bytes WordText(std::size_t size) {
    static const char* const Words[] = {"in",    "the",    "beginning", "was",  "word",  "and",  "with",
                                        "god",   "same",   "all",       "things", "made", "by",   "him",
                                        "light", "shineth", "darkness", "not",  "men",   "life"};
    std::mt19937 random(9);
    std::string text;
    while (text.size() < size) {
        text += Words[random() % 20];
        text += random() % 12 == 0 ? ".\r\n" : " ";
    }
    text.resize(size);
    return {text.begin(), text.end()};
}

writers::Bytes RandomBytes(std::size_t size) {
    std::mt19937 random(10);
    writers::Bytes bytes(size);
    for (uint8_t& b : bytes) b = static_cast<uint8_t>(random());
    return bytes;
}

void BM_Unshrink(benchmark::State& state, writers::Bytes (*make)(std::size_t)) {
    const writers::Bytes data = make(1 << 20);
    bench::MeasureDecoding(state, writers::CompressedEntry("S.BIN", data, 1));
}

BENCHMARK_CAPTURE(BM_Unshrink, Text, WordText)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Unshrink, Random, RandomBytes)->Unit(benchmark::kMillisecond);

}  // namespace
