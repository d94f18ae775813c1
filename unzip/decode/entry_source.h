// The compressed data of one entry: a stretch of the bytes that a refill
// supplies (the archive input's), read as bytes (ReadCompressedByte) or as a
// stream of bits, each byte least significant bit first (ReadBits), with a
// progress event per byte consumed.
#pragma once

#include <cstdint>
#include <functional>

#include "unzip/zip/byte_refill.h"

namespace tqzip {

// Called with how far the entry's compressed data has been consumed, in percent.
using TProgressHandler = std::function<void(int16_t Percent)>;

struct TEntrySource {
    TByteRefill* Input = nullptr;             // the bytes, standing at the entry's data
    int64_t CompressedSize = 0;               // the entry's size as its header gives it: the base of progress
    int64_t CompressedLeft = 0;               // bytes not yet consumed; 0 or less reads as used up
    const TProgressHandler* Progress = nullptr;  // fired for every byte consumed; null: no events this entry

    // The bit reader.
    bool LoadFirstByte = true;  // the next ReadBits first loads the entry's first byte
    uint8_t BitBuffer = 0;      // unread bits of the current byte, right-aligned
    uint8_t BitCount = 0;       // unread bits in BitBuffer: 1 to 8 while the data last, 0 once they have run out
    int16_t LastInputByte = 0;  // the last byte ReadBits loaded, or -1 once the data have run out

    bool ArchiveEnded = false;  // the archive's data ended while the entry still wanted bytes
};

// Sets Source up for an entry of CompressedSize bytes that starts at the
// input's next byte. Whether events fire is settled here, for the whole entry.
void StartEntrySource(TEntrySource& Source, TByteRefill& Input, int64_t CompressedSize,
                      const TProgressHandler* Progress);

// ReadCompressedByte for every case but the plainest: the input buffer used
// up, the archive's data ended (which sets ArchiveEnded), an event to fire.
int32_t ReadCompressedByteWithEvents(TEntrySource& Source);

// The next byte of the entry's compressed data (0..255), or -1 when it is
// used up. A count left of 0 or less reads as used up: a forged negative
// size must not read on through the archive.
inline int32_t ReadCompressedByte(TEntrySource& Source) {
    TByteRefill& in = *Source.Input;
    if (Source.CompressedLeft > 0 && in.Next < in.End && !in.EndOfArchive && Source.Progress == nullptr) {
        --Source.CompressedLeft;
        return *in.Next++;
    }
    return ReadCompressedByteWithEvents(Source);
}

// ReadBits for a request that needs a byte loaded: the whole rule, out of line.
int32_t ReadBitsLoading(TEntrySource& Source, uint8_t N);

// The next N bits (1 to 16), first bit read least significant, or -1 when
// the data run out during the request or had already run out. The reader
// runs one byte ahead: the next byte is loaded as soon as the current one is
// used up. A request that the current byte holds with a bit to spare loads
// nothing (BitCount is 0 once the data have run out), so it is served here.
inline int32_t ReadBits(TEntrySource& Source, uint8_t N) {
    if (!Source.LoadFirstByte && N < Source.BitCount) {
        const int32_t value = Source.BitBuffer & ((1 << N) - 1);
        Source.BitBuffer = static_cast<uint8_t>(Source.BitBuffer >> N);
        Source.BitCount = static_cast<uint8_t>(Source.BitCount - N);
        return value;
    }
    return ReadBitsLoading(Source, N);
}

// The low 8 bits of a ReadBits result. Once the data have run out this makes
// -1 the byte 255, which is how a plain symbol or a count reads then.
inline uint8_t LowByte(int32_t Bits) { return static_cast<uint8_t>(Bits & 0xFF); }

}  // namespace tqzip
