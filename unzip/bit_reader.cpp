#include "bit_reader.h"

#include <algorithm>
#include <cstring>

namespace {

// The common case of a loading request: the data last and the bytes to load
// lie in the input buffer with no OnProgress handler to fire, so the loads
// are plain buffer reads. Gives the same value and state as the bit-by-bit
// rule: the request takes the current byte's bits and loads one byte for
// each 8 further bits wanted, plus one (the reader runs one byte ahead), and
// the last byte loaded keeps 1 to 8 unread bits.
bool ReadBitsFromBuffer(TUnzipJob& job, uint8_t N, int32_t& result) {
    if (job.LoadFirstByte || job.BitCount == 0 || N > 16 || job.Component->OnProgress || job.EndOfArchive)
        return false;
    const int loads = (N - job.BitCount) / 8 + 1;
    if (job.CompressedLeft < loads || job.InPos + loads - 1 > job.InCount) return false;
    uint32_t bits = job.BitBuffer;
    int held = job.BitCount;
    uint8_t last = 0;
    for (int k = 0; k < loads; ++k, held += 8) {
        last = job.InBuffer[job.InPos - 1 + k];
        bits |= static_cast<uint32_t>(last) << held;
    }
    job.InPos = static_cast<uint16_t>(job.InPos + loads);
    job.CompressedLeft -= loads;
    LastInputByte = last;
    result = static_cast<int32_t>(bits & ((1u << N) - 1));
    job.BitBuffer = static_cast<uint8_t>(bits >> N);
    job.BitCount = static_cast<uint8_t>(held - N);
    return true;
}

}  // namespace

int32_t ReadBitsLoading(TUnzipJob& job, uint8_t N) {
    int32_t fast = 0;
    if (ReadBitsFromBuffer(job, N, fast)) return fast;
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

void CopyFromWindow(TUnzipJob& job, uint32_t Back, uint32_t Length) {
    const uint32_t size = job.WindowSize;
    uint32_t source = (job.WindowPos + size - Back % size) % size;
    while (Length > 0) {
        // A run that wraps neither range nor fills the output buffer, and
        // that starts no later than Back bytes before its end: each byte it
        // reads was written before the run began, or is read before the run
        // overwrites it (source ahead of the destination), as byte by byte.
        const uint32_t run = std::min({Length, Back, size - source, size - job.WindowPos,
                                       static_cast<uint32_t>(OutBufferSize - job.OutPos + 1)});
        uint8_t* destination = job.Window.get() + job.WindowPos;
        std::memmove(destination, job.Window.get() + source, run);
        std::memcpy(job.OutBuffer.get() + job.OutPos - 1, destination, run);
        CountOutputRun(job, static_cast<uint16_t>(run));
        job.WindowPos = static_cast<uint16_t>((job.WindowPos + run) % size);
        source = (source + run) % size;
        Length -= run;
    }
}

void ClearWindow(TUnzipJob& job) {
    job.ExpandState = 0;
    std::fill_n(job.Window.get(), job.WindowSize, uint8_t{0});
    job.WindowPos = 0;
}
