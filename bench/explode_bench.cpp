// Throughput of exploding: one imploded entry of about 1 MB for each
// combination of flags (window, literal tree), decoded in memory. The bytes
// counted are the entry's uncompressed bytes; the figure includes the CRC
// and collecting the output in memory.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/bench_support.h"
#include "tools/writers/legacy_methods.h"

namespace {

void BM_Explode(benchmark::State& state) {
    const auto flags = static_cast<uint16_t>(state.range(0));
    const writers::Bytes text = bench::ExplodeSample(1 << 20);
    bench::MeasureDecoding(state, writers::CompressedEntry("B.TXT", text, 6, flags));
}

BENCHMARK(BM_Explode)->Arg(0)->Arg(2)->Arg(4)->Arg(6)->Unit(benchmark::kMillisecond);

}  // namespace
