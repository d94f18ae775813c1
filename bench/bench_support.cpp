/*
 * Times the decoding of one zip entry held in memory, and makes repeatable sample text for such an
 * entry.
 */
#include "bench/bench_support.h"

#include <cstdint>
#include <string>

#include "unzip/decode/in_memory_decode.h"
#include "unzip/zip/format.h"

namespace bench {

void MeasureDecoding(benchmark::State& state, const writers::ZipEntry& entry) {
    tqzip::TLocalHeader header{};
    header.Flags = entry.Flags;
    header.Method = entry.Method;
    header.Crc32 = entry.Crc32;
    // The header holds signed 32-bit sizes, so both must stay below 2 GiB.
    header.CompressedSize = static_cast<int32_t>(entry.Data.size());
    header.UncompressedSize = static_cast<int32_t>(entry.UncompressedSize);
    // One message in any iteration clears this for good; the check waits until the timed loop
    // ends.
    bool clean = true;
    for (auto _ : state) {
        const tqzip::TDecodedEntry decoded =
            tqzip::DecodeEntryBytes(header, entry.Data.data(), entry.Data.size(), false, true);
        clean = clean && decoded.Messages.empty();
        benchmark::DoNotOptimize(decoded.Output.data());
    }
    if (!clean) state.SkipWithError("the decoding reported a message");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(entry.UncompressedSize));
}

writers::Bytes ExplodeSample(std::size_t size) {
    static const char* const Words[] = {"and",   "he",     "said",   "unto",  "them",   "go",     "ye",
                                        "into",  "all",    "world",  "preach", "gospel", "every", "creature",
                                        "light", "shined", "in",     "dark",  "comprehended", "not"};
    // The fixed seed gives the same text for the same size. The first step makes 1022226848: no
    // table, word 13, then a space, so the text starts "creature ".
    uint32_t state = 5;
    std::string text;
    while (text.size() < size) {
        state = state * 1664525u + 1013904223u;
        if ((state >> 24) % 97 == 0) {
            // The shift wraps at 16, so the last four numbers repeat the first four.
            for (int k = 0; k < 20; ++k) text += std::to_string((state >> (k % 16)) % 1000) + "\t";
            text += "\r\n";
        }
        text += Words[(state >> 8) % 20];
        text += (state >> 20) % 13 == 0 ? ".\r\n" : " ";
    }
    // The last word or table can overshoot; the cut may fall inside a word.
    text.resize(size);
    return {text.begin(), text.end()};
}

}  // namespace bench
