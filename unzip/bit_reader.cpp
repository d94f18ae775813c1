#include "bit_reader.h"

#include <algorithm>

#include "extraction.h"

thread_local int16_t LastInputByte = 0;

namespace {

// Loads the next compressed byte into the bit buffer; false at the end.
bool LoadByte(TUnzipJob& job) {
    LastInputByte = static_cast<int16_t>(ReadCompressedByte(job));
    if (LastInputByte == -1) return false;
    job.BitBuffer = static_cast<uint8_t>(LastInputByte);
    job.BitCount = 8;
    return true;
}

}  // namespace

int32_t ReadBits(TUnzipJob& job, uint8_t N) {
    if (job.LoadFirstByte) {
        if (!LoadByte(job)) return -1;
        job.LoadFirstByte = false;
    }
    uint16_t value = 0;
    uint8_t wanted = N;
    uint8_t placed = 0;
    while (wanted > 0 && LastInputByte != -1) {
        const uint8_t take = wanted < job.BitCount ? wanted : job.BitCount;
        value = static_cast<uint16_t>(value | (job.BitBuffer & ((1u << take) - 1)) << placed);
        job.BitBuffer = static_cast<uint8_t>(job.BitBuffer >> take);
        job.BitCount = static_cast<uint8_t>(job.BitCount - take);
        wanted = static_cast<uint8_t>(wanted - take);
        placed = static_cast<uint8_t>(placed + take);
        // The next byte is fetched as soon as the buffer empties, also when
        // the request is complete: the reader runs one byte ahead.
        if (job.BitCount == 0 && !LoadByte(job)) {
            job.BitBuffer = 0;
            break;
        }
    }
    return wanted == 0 ? value : -1;
}

void OutputWindowByte(TUnzipJob& job, uint8_t B) {
    OutputByte(job, B);
    job.Window[job.WindowPos] = B;
    job.WindowPos = static_cast<uint16_t>((job.WindowPos + 1) % job.WindowSize);
}

void ClearWindow(TUnzipJob& job) {
    job.ExpandState = 0;
    std::fill_n(job.Window.get(), job.WindowSize, uint8_t{0});
    job.WindowPos = 0;
}
