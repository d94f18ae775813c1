// Throughput of unreducing: one reduced entry of about 1 MB of text for each
// method, decoded in memory, and one of 2 KiB, where the entry's tables
// weigh as much as its symbols. The bytes counted are the entry's
// uncompressed bytes; the figure includes the CRC and collecting the output
// in memory.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "bench/bench_support.h"
#include "tools/writers/legacy_methods.h"

namespace {

// Words and sentences from a fixed generator: repeats at every distance.
writers::Bytes Text(std::size_t size) {
    static const char* const Words[] = {"the", "book", "of", "generations", "and", "in", "those", "days",
                                        "came", "word", "spoken", "by", "prophet", "saying", "behold", "unto",
                                        "wilderness", "Jerusalem", "multitude", "commandment"};
    uint32_t state = 1;
    std::string text;
    while (text.size() < size) {
        state = state * 1664525u + 1013904223u;
        text += Words[(state >> 8) % 20];
        text += (state >> 20) % 11 == 0 ? ".\r\n" : " ";
    }
    return {text.begin(), text.end()};
}

void BM_Unreduce(benchmark::State& state) {
    const auto method = static_cast<uint16_t>(state.range(0));
    const writers::Bytes text = Text(1 << 20);
    bench::MeasureDecoding(state, writers::CompressedEntry("B.TXT", text, method));
}

BENCHMARK(BM_Unreduce)->DenseRange(2, 5)->Unit(benchmark::kMillisecond);

void BM_UnreduceSmall(benchmark::State& state) {
    const writers::Bytes text = Text(2048);
    bench::MeasureDecoding(state, writers::CompressedEntry("S.TXT", text, 5));
}

BENCHMARK(BM_UnreduceSmall)->Unit(benchmark::kMicrosecond);

}  // namespace
