// The compressed data of the current entry as a stream of bits, each byte
// least significant bit first, and the sliding window of the decoders that
// copy earlier output.
#pragma once

#include <cstdint>

#include "extraction.h"
#include "job.h"

// The result of the last ReadCompressedByte made by ReadBits: the byte, or
// -1 once the entry's data has run out. One per thread, so that extractions
// on two threads cannot overwrite each other's end-of-data state.
inline thread_local int16_t LastInputByte = 0;

// Loads the next compressed byte into the bit buffer; false at the end.
inline bool LoadBitByte(TUnzipJob& job) {
    LastInputByte = static_cast<int16_t>(ReadCompressedByte(job));
    if (LastInputByte == -1) return false;
    job.BitBuffer = static_cast<uint8_t>(LastInputByte);
    job.BitCount = 8;
    return true;
}

// The next N bits (1 to 16), first bit read least significant, or -1 when
// the data runs out during the request or had already run out. Defined here
// so that the decoders' loops inline it.
inline int32_t ReadBits(TUnzipJob& job, uint8_t N) {
    if (job.LoadFirstByte) {
        if (!LoadBitByte(job)) return -1;
        job.LoadFirstByte = false;
    }
    uint32_t value = 0;
    uint8_t wanted = N;
    uint8_t placed = 0;
    while (wanted > 0 && LastInputByte != -1) {
        const uint8_t take = wanted < job.BitCount ? wanted : job.BitCount;
        value |= static_cast<uint32_t>(job.BitBuffer & ((1u << take) - 1)) << placed;
        job.BitBuffer = static_cast<uint8_t>(job.BitBuffer >> take);
        job.BitCount = static_cast<uint8_t>(job.BitCount - take);
        wanted = static_cast<uint8_t>(wanted - take);
        placed = static_cast<uint8_t>(placed + take);
        // The next byte is fetched as soon as the buffer empties, also when
        // the request is complete: the reader runs one byte ahead.
        if (job.BitCount == 0 && !LoadBitByte(job)) {
            job.BitBuffer = 0;
            break;
        }
    }
    // The value is composed in 16 bits.
    return wanted == 0 ? static_cast<int32_t>(value & 0xFFFF) : -1;
}

// Outputs B and keeps it in the window.
inline void OutputWindowByte(TUnzipJob& job, uint8_t B) {
    OutputByte(job, B);
    job.Window[job.WindowPos] = B;
    if (++job.WindowPos == job.WindowSize) job.WindowPos = 0;
}
// Zeroes the window and its position, and the unreducing escape state.
void ClearWindow(TUnzipJob& job);
