// Throughput of the CRC-32 alone, over bytes in memory: each form on 1 MiB
// at once (the block form is the fastest this processor has), and the block
// form on the pieces the decoders hand it (one output buffer of 8 KiB at a
// time).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "unzip/decode/crc32.h"
#include "unzip/zip/format.h"

namespace {

std::vector<uint8_t> RandomBytes(std::size_t size) {
    std::mt19937 random(3);
    std::vector<uint8_t> bytes(size);
    for (uint8_t& b : bytes) b = static_cast<uint8_t>(random());
    return bytes;
}

using CrcForm = uint32_t (*)(uint32_t, const uint8_t*, std::size_t);

void MeasureCrc(benchmark::State& state, CrcForm form, std::size_t piece) {
    const std::vector<uint8_t> bytes = RandomBytes(1 << 20);
    for (auto _ : state) {
        uint32_t crc = 0xFFFFFFFF;
        for (std::size_t at = 0; at < bytes.size(); at += piece) crc = form(crc, bytes.data() + at, piece);
        benchmark::DoNotOptimize(crc);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}

void BM_Crc32Block(benchmark::State& state) { MeasureCrc(state, tqzip::CrcUpdateBlock, 1 << 20); }
void BM_Crc32BlockPerBuffer(benchmark::State& state) { MeasureCrc(state, tqzip::CrcUpdateBlock, tqzip::OutBufferSize); }
void BM_Crc32Folded(benchmark::State& state) {
    if (!tqzip::CarrylessMultiplyAvailable()) return state.SkipWithError("no carry-less multiply here");
    MeasureCrc(state, tqzip::CrcUpdateFolded, 1 << 20);
}
void BM_Crc32Sliced(benchmark::State& state) { MeasureCrc(state, tqzip::CrcUpdateSliced, 1 << 20); }

BENCHMARK(BM_Crc32Block)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Crc32BlockPerBuffer)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Crc32Folded)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Crc32Sliced)->Unit(benchmark::kMicrosecond);

}  // namespace
