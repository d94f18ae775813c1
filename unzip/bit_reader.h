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

// ReadBits for a request that needs a byte loaded: the whole rule, out of line.
int32_t ReadBitsLoading(TUnzipJob& job, uint8_t N);

// The next N bits (1 to 16), first bit read least significant, or -1 when
// the data runs out during the request or had already run out. A request
// that the current byte holds with a bit to spare loads nothing (BitCount is
// 0 once the data has run out), so it is served here, inline.
inline int32_t ReadBits(TUnzipJob& job, uint8_t N) {
    if (!job.LoadFirstByte && N < job.BitCount) {
        const int32_t value = job.BitBuffer & ((1 << N) - 1);
        job.BitBuffer = static_cast<uint8_t>(job.BitBuffer >> N);
        job.BitCount = static_cast<uint8_t>(job.BitCount - N);
        return value;
    }
    return ReadBitsLoading(job, N);
}

// Outputs B and keeps it in the window.
inline void OutputWindowByte(TUnzipJob& job, uint8_t B) {
    OutputByte(job, B);
    job.Window[job.WindowPos] = B;
    if (++job.WindowPos == job.WindowSize) job.WindowPos = 0;
}
// OutputWindowByte of Length bytes, each taken Back bytes behind the next
// position (1 to WindowSize): a copy that overlaps its own output repeats
// the latest bytes, and one that reaches back before the entry's first byte
// yields the zeros of the cleared window.
void CopyFromWindow(TUnzipJob& job, uint32_t Back, uint32_t Length);
// Zeroes the window and its position, and the unreducing escape state.
void ClearWindow(TUnzipJob& job);
