// The yardstick of exploding in memory: the explode benchmark's data
// deflated (level 6), then decompressed by libdeflate as a gzip member, so
// that its CRC-32 is checked as the decoders' is. Built only where
// libdeflate's headers and library are installed.
#include <benchmark/benchmark.h>
#include <libdeflate.h>

#include <memory>
#include <vector>

#include "bench/bench_support.h"

namespace {

struct CompressorFree {
    void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
};
struct DecompressorFree {
    void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};

void BM_LibdeflateGunzip(benchmark::State& state) {
    const writers::Bytes text = bench::ExplodeSample(1 << 20);
    const std::unique_ptr<libdeflate_compressor, CompressorFree> compressor(libdeflate_alloc_compressor(6));
    std::vector<uint8_t> packed(libdeflate_gzip_compress_bound(compressor.get(), text.size()));
    packed.resize(libdeflate_gzip_compress(compressor.get(), text.data(), text.size(), packed.data(), packed.size()));
    const std::unique_ptr<libdeflate_decompressor, DecompressorFree> decompressor(libdeflate_alloc_decompressor());
    bool clean = true;
    for (auto _ : state) {
        std::vector<uint8_t> output(text.size());
        const libdeflate_result result = libdeflate_gzip_decompress(decompressor.get(), packed.data(), packed.size(),
                                                                    output.data(), output.size(), nullptr);
        clean = clean && result == LIBDEFLATE_SUCCESS;
        benchmark::DoNotOptimize(output.data());
    }
    if (!clean) state.SkipWithError("libdeflate reported an error");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

BENCHMARK(BM_LibdeflateGunzip)->Unit(benchmark::kMillisecond);

}  // namespace
