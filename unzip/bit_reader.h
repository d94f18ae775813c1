// The compressed data of the current entry as a stream of bits, each byte
// least significant bit first, and the sliding window of the decoders that
// copy earlier output.
#pragma once

#include <cstdint>

#include "job.h"

// The result of the last ReadCompressedByte made by ReadBits: the byte, or
// -1 once the entry's data has run out. One per thread, so that extractions
// on two threads cannot overwrite each other's end-of-data state.
extern thread_local int16_t LastInputByte;

// The next N bits (1 to 16), first bit read least significant, or -1 when
// the data runs out during the request or had already run out.
int32_t ReadBits(TUnzipJob& job, uint8_t N);

// Outputs B and keeps it in the window.
void OutputWindowByte(TUnzipJob& job, uint8_t B);
// Zeroes the window and its position, and the unreducing escape state.
void ClearWindow(TUnzipJob& job);
