#include "bench/bench_support.h"

#include "unzip/decode/in_memory_decode.h"
#include "unzip/zip/format.h"

namespace bench {

void MeasureDecoding(benchmark::State& state, const writers::ZipEntry& entry) {
    tqzip::TLocalHeader header{};
    header.Flags = entry.Flags;
    header.Method = entry.Method;
    header.Crc32 = entry.Crc32;
    header.CompressedSize = static_cast<int32_t>(entry.Data.size());
    header.UncompressedSize = static_cast<int32_t>(entry.UncompressedSize);
    bool clean = true;
    for (auto _ : state) {
        const tqzip::TDecodedEntry decoded = tqzip::DecodeEntryBytes(header, entry.Data.data(), entry.Data.size(), false);
        clean = clean && decoded.Messages.empty();
        benchmark::DoNotOptimize(decoded.Output.data());
    }
    if (!clean) state.SkipWithError("the decoding reported a message");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(entry.UncompressedSize));
}

}  // namespace bench
