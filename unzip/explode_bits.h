// Bit reads of the exploding decoder's inner loops.
#pragma once

#include <cstdint>

#include "bit_reader.h"

// ReadBits(N) for N of 1 to 8. When the current byte holds more than N
// unread bits, taking N of them neither loads a byte nor meets the end of
// the data (BitCount is 0 once the data have run out, and stale before an
// entry's first load), so they are taken here without the call; the result
// and the reader's state are those ReadBits would give.
inline int32_t TakeBits(TUnzipJob& job, uint8_t N) {
    if (job.LoadFirstByte || job.BitCount <= N) return ReadBits(job, N);
    const int32_t value = job.BitBuffer & ((1 << N) - 1);
    job.BitBuffer = static_cast<uint8_t>(job.BitBuffer >> N);
    job.BitCount = static_cast<uint8_t>(job.BitCount - N);
    return value;
}
