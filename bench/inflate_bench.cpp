// Throughput of inflating: the explode benchmark's data deflated by zlib at
// level 6 as a raw stream, as zip -6 stores it in a deflated entry
// (method 8), and decoded in memory. The bytes counted are the entry's
// uncompressed bytes; the figure includes the CRC and collecting the output
// in memory.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdint>

#include "bench/bench_support.h"

namespace {

// Data deflated at Level as a raw stream, with no zlib header or trailer.
writers::Bytes RawDeflate(const writers::Bytes& data, int level) {
    z_stream z{};
    if (deflateInit2(&z, level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) return {};
    writers::Bytes packed(deflateBound(&z, static_cast<uLong>(data.size())));
    // zlib takes its input through a pointer to non-const bytes, and never
    // writes through it.
    z.next_in = const_cast<uint8_t*>(data.data());
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = packed.data();
    z.avail_out = static_cast<uInt>(packed.size());
    const bool ended = deflate(&z, Z_FINISH) == Z_STREAM_END;
    packed.resize(ended ? z.total_out : 0);
    deflateEnd(&z);
    return packed;
}

void BM_Inflate(benchmark::State& state) {
    const writers::Bytes text = bench::ExplodeSample(1 << 20);
    writers::ZipEntry entry;
    entry.Name = "B.TXT";
    entry.Method = 8;
    entry.Crc32 = static_cast<uint32_t>(crc32(0, text.data(), static_cast<uInt>(text.size())));
    entry.UncompressedSize = static_cast<uint32_t>(text.size());
    entry.Data = RawDeflate(text, 6);
    if (entry.Data.empty()) state.SkipWithError("zlib could not deflate the sample");
    else bench::MeasureDecoding(state, entry);
}

BENCHMARK(BM_Inflate)->Unit(benchmark::kMillisecond);

}  // namespace
