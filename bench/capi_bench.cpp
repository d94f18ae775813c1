// Reading an entry through the C API against decoding it in memory: the
// same entry of about 1 MB per method, decoded by the core straight into
// memory (BM_InMemory), and read through tqz_entry_open and tqz_read in
// 64 KiB pieces from an archive held in memory (BM_CApi), which adds the
// decoder's fiber and the hand-off. The bytes counted are the entry's
// uncompressed bytes; opening the archive's index is outside the loop. All
// runs on one thread, so the CPU time is the figure to compare.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "bench/bench_support.h"
#include "tools/writers/legacy_methods.h"
#include "tqzip/tqzip.h"

namespace {

constexpr std::size_t SampleSize = 1 << 20;

// The entry of each benchmark: its method and flags from the arguments.
writers::ZipEntry SampleEntry(const benchmark::State& state) {
    const auto method = static_cast<uint16_t>(state.range(0));
    const auto flags = static_cast<uint16_t>(state.range(1));
    const writers::Bytes text = bench::ExplodeSample(SampleSize);
    if (method == 0) return writers::StoredEntry("B.TXT", text);
    return writers::CompressedEntry("B.TXT", text, method, flags);
}

void BM_InMemory(benchmark::State& state) { bench::MeasureDecoding(state, SampleEntry(state)); }

void BM_CApi(benchmark::State& state) {
    const writers::ZipEntry entry = SampleEntry(state);
    const writers::Bytes zip = writers::BuildZip({entry});
    int status = TQZ_OK;
    tqz_archive* archive = tqz_open_memory(zip.data(), zip.size(), &status);
    if (archive == nullptr) {
        state.SkipWithError(tqz_strerror(status));
        return;
    }
    std::vector<uint8_t> piece(64 * 1024);
    std::vector<uint8_t> output(entry.UncompressedSize);
    for (auto _ : state) {
        tqz_entry* reading = tqz_entry_open(archive, 0, &status);
        int64_t got = reading == nullptr ? status : 0;
        std::size_t at = 0;
        while (reading != nullptr && (got = tqz_read(reading, piece.data(), piece.size())) > 0) {
            std::copy(piece.begin(), piece.begin() + got, output.begin() + static_cast<std::ptrdiff_t>(at));
            at += static_cast<std::size_t>(got);
        }
        tqz_entry_close(reading);
        if (got != 0) {
            state.SkipWithError(tqz_strerror(static_cast<int>(got)));
            break;
        }
        benchmark::DoNotOptimize(output.data());
    }
    tqz_close(archive);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(entry.UncompressedSize));
}

// Stored; shrunk; reduced with factor 4; imploded with a 4 KiB window and
// two trees, and with an 8 KiB window and three.
void Methods(benchmark::internal::Benchmark* b) {
    b->Args({0, 0})->Args({1, 0})->Args({5, 0})->Args({6, 0})->Args({6, 6})->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_InMemory)->Apply(Methods);
BENCHMARK(BM_CApi)->Apply(Methods);

}  // namespace
