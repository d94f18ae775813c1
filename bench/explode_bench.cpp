// Throughput of exploding: one imploded entry of about 1 MB for each
// combination of flags (window, literal tree), decoded in memory. The bytes
// counted are the entry's uncompressed bytes; the figure includes the CRC
// and collecting the output in memory.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "bench/bench_support.h"
#include "tools/writers/legacy_methods.h"

namespace {

// Sentences of words from a fixed generator, with a table of numbers now
// and then, so that literals, short and long matches all occur.
writers::Bytes Sample(std::size_t size) {
    static const char* const Words[] = {"and",   "he",     "said",   "unto",  "them",   "go",     "ye",
                                        "into",  "all",    "world",  "preach", "gospel", "every", "creature",
                                        "light", "shined", "in",     "dark",  "comprehended", "not"};
    uint32_t state = 5;
    std::string text;
    while (text.size() < size) {
        state = state * 1664525u + 1013904223u;
        if ((state >> 24) % 97 == 0) {
            for (int k = 0; k < 20; ++k) text += std::to_string((state >> (k % 16)) % 1000) + "\t";
            text += "\r\n";
        }
        text += Words[(state >> 8) % 20];
        text += (state >> 20) % 13 == 0 ? ".\r\n" : " ";
    }
    text.resize(size);
    return {text.begin(), text.end()};
}

void BM_Explode(benchmark::State& state) {
    const auto flags = static_cast<uint16_t>(state.range(0));
    const writers::Bytes text = Sample(1 << 20);
    bench::MeasureDecoding(state, writers::CompressedEntry("B.TXT", text, 6, flags));
}

BENCHMARK(BM_Explode)->Arg(0)->Arg(2)->Arg(4)->Arg(6)->Unit(benchmark::kMillisecond);

}  // namespace
