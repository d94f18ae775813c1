#include "unzip/decode/entry_source.h"

#include <cmath>

namespace tqzip {

namespace {

// The progress of an entry before one more compressed byte is counted off:
// 100 - round(left / size * 100), the quotient in extended precision and
// ties rounded to even (the default rounding mode, which llrintl uses
// without the cost of saving the floating-point state that nearbyintl pays).
int16_t ProgressPercent(int64_t left, int64_t size) {
    const long double ratio = static_cast<long double>(left) / static_cast<long double>(size);
    return static_cast<int16_t>(100 - std::llrintl(ratio * 100.0L));
}

// Loads the next compressed byte into the bit buffer; false at the end.
bool LoadBitByte(TEntrySource& source) {
    source.LastInputByte = static_cast<int16_t>(ReadCompressedByte(source));
    if (source.LastInputByte == -1) return false;
    source.BitBuffer = static_cast<uint8_t>(source.LastInputByte);
    source.BitCount = 8;
    return true;
}

}  // namespace

void StartEntrySource(TEntrySource& Source, TByteRefill& Input, int64_t CompressedSize,
                      const TProgressHandler* Progress) {
    Source.Input = &Input;
    Source.CompressedSize = CompressedSize;
    Source.CompressedLeft = CompressedSize;
    Source.Progress = Progress != nullptr && *Progress ? Progress : nullptr;
    Source.LoadFirstByte = true;
    Source.ArchiveEnded = false;
}

int32_t ReadCompressedByteWithEvents(TEntrySource& Source) {
    if (Source.CompressedLeft <= 0) return -1;
    const int32_t b = NextByte(*Source.Input);
    if (b < 0) Source.ArchiveEnded = true;
    if (Source.Progress != nullptr) (*Source.Progress)(ProgressPercent(Source.CompressedLeft, Source.CompressedSize));
    --Source.CompressedLeft;
    return b;
}

int32_t ReadBitsLoading(TEntrySource& Source, uint8_t N) {
    if (Source.LoadFirstByte) {
        if (!LoadBitByte(Source)) return -1;
        Source.LoadFirstByte = false;
    }
    uint32_t value = 0;
    uint8_t wanted = N;
    uint8_t placed = 0;
    while (wanted > 0 && Source.LastInputByte != -1) {
        const uint8_t take = wanted < Source.BitCount ? wanted : Source.BitCount;
        value |= static_cast<uint32_t>(Source.BitBuffer & ((1u << take) - 1)) << placed;
        Source.BitBuffer = static_cast<uint8_t>(Source.BitBuffer >> take);
        Source.BitCount = static_cast<uint8_t>(Source.BitCount - take);
        wanted = static_cast<uint8_t>(wanted - take);
        placed = static_cast<uint8_t>(placed + take);
        if (Source.BitCount == 0 && !LoadBitByte(Source)) {
            Source.BitBuffer = 0;
            break;
        }
    }
    // The value is composed in 16 bits.
    return wanted == 0 ? static_cast<int32_t>(value & 0xFFFF) : -1;
}

}  // namespace tqzip
