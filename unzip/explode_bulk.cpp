// Exploding in bulk: runs of items decoded from a 64-bit accumulator that
// is filled straight from the input buffer, with the output written straight
// into the output buffer and the window.
//
// The bit reader's state is a position in the stream: it has loaded the byte
// that holds the next unread bit (it runs one byte ahead), and BitBuffer
// holds that byte's 1 to 8 unread bits. The accumulator reads further
// ahead; when a run ends, the whole bytes it holds beyond the reader's byte
// go back to the input, so the bytes consumed, the counts and the reader's
// state are those that the item-by-item road leaves.
//
// An item is taken here only when it is plain from end to end: every bit it
// can read (48 at most) and the byte the reader then loads ahead lie in the
// accumulator, its codes are in the shortcut tables (so no empty slot is
// met), and its output fits in the room left in the output buffer (so no
// write happens inside it). Any other item goes to DecodeItem, from the
// state the road left.
#include <bit>
#include <cstring>

#include "bit_reader.h"
#include "explode.h"
#include "extraction.h"

namespace {

// The longest item: a flag bit, 7 raw distance bits, two 16-bit codes and
// the 8 raw bits that follow the length escape.
constexpr int MaxItemBits = 1 + 7 + 16 + 16 + 8;
constexpr uint16_t LengthEscape = 63;
constexpr uint32_t ShortcutMask = (1u << ShortcutBits) - 1;

// The unread bits from the reader's byte on, right-aligned.
struct TBitAccumulator {
    uint64_t Bits;
    int Held;
    const uint8_t* Next;  // the next input byte not yet in Bits
    const uint8_t* End;   // the end of the bytes that may be taken
};

// Tops the accumulator up to at least 57 bits while input lasts.
inline void Refill(TBitAccumulator& a) {
    if constexpr (std::endian::native == std::endian::little) {
        if (a.End - a.Next >= 8) {
            uint64_t word;
            std::memcpy(&word, a.Next, sizeof word);
            a.Bits |= word << a.Held;
            a.Next += (63 - a.Held) >> 3;
            a.Held |= 56;
            return;
        }
    }
    while (a.Held <= 56 && a.Next < a.End) {
        a.Bits |= static_cast<uint64_t>(*a.Next++) << a.Held;
        a.Held += 8;
    }
}

}  // namespace

void DecodeItemsInBulk(TUnzipJob& job, TExplodeTables& tables) {
    if (job.LoadFirstByte || job.BitCount == 0 || job.EndOfArchive || job.Component->OnProgress) return;
    const int32_t buffered = job.InCount - job.InPos + 1;
    const int32_t takeable = job.CompressedLeft < buffered ? job.CompressedLeft : buffered;
    if (takeable <= 0) return;

    const uint8_t* const start = job.InBuffer.get() + job.InPos - 1;
    TBitAccumulator a{job.BitBuffer, job.BitCount, start, start + takeable};
    uint8_t* const window = job.Window.get();
    const uint32_t windowMask = job.WindowSize - 1u;
    uint32_t windowPos = job.WindowPos;
    uint8_t* const outStart = job.OutBuffer.get() + job.OutPos - 1;
    uint8_t* const outEnd = job.OutBuffer.get() + OutBufferSize;
    uint8_t* out = outStart;
    const uint32_t bytesOutBefore = static_cast<uint32_t>(job.BytesOut);
    const int32_t size = job.Header.UncompressedSize;
    const bool literalTree = tables.TreeCount == 3;
    const int lowBits = job.WindowSize == 8192 ? 7 : 6;
    const uint32_t minMatch = tables.MinMatchLength;

    // The end test of the item loop, on the count that OutputByte keeps.
    auto moreWanted = [&] {
        return static_cast<int32_t>(bytesOutBefore + static_cast<uint32_t>(out - outStart)) < size;
    };
    while (out < outEnd && moreWanted()) {
        Refill(a);
        if (a.Held <= MaxItemBits) break;
        uint64_t bits = a.Bits;
        int used;
        if (bits & 1) {
            uint32_t literal;
            if (literalTree) {
                const TCodeShortcut code = tables.LiteralShortcuts[(bits >> 1) & ShortcutMask];
                if (code.Bits == 0) break;
                literal = code.Symbol;
                used = 1 + code.Bits;
            } else {
                literal = (bits >> 1) & 0xFF;
                used = 9;
            }
            *out++ = static_cast<uint8_t>(literal);
            window[windowPos] = static_cast<uint8_t>(literal);
            windowPos = (windowPos + 1) & windowMask;
        } else {
            bits >>= 1;
            const uint32_t low = static_cast<uint32_t>(bits) & ((1u << lowBits) - 1);
            bits >>= lowBits;
            const TCodeShortcut high = tables.DistanceShortcuts[bits & ShortcutMask];
            if (high.Bits == 0) break;
            bits >>= high.Bits;
            const TCodeShortcut lengthCode = tables.LengthShortcuts[bits & ShortcutMask];
            if (lengthCode.Bits == 0) break;
            bits >>= lengthCode.Bits;
            used = 1 + lowBits + high.Bits + lengthCode.Bits;
            uint32_t length = lengthCode.Symbol;
            if (length == LengthEscape) {
                length += static_cast<uint32_t>(bits) & 0xFF;
                used += 8;
            }
            length += minMatch;
            if (length > static_cast<uint32_t>(outEnd - out)) break;
            // The distance counts from the byte before the next one.
            const uint32_t back = ((low | high.Symbol << lowBits) & windowMask) + 1;
            uint32_t source = (windowPos - back) & windowMask;
            if (back >= length && source + length <= windowMask + 1 && windowPos + length <= windowMask + 1) {
                // Neither range wraps, and no byte is read after the copy
                // has overwritten it: the source lies wholly behind the
                // destination, or ahead of it.
                std::memmove(window + windowPos, window + source, length);
                std::memcpy(out, window + windowPos, length);
                windowPos = (windowPos + length) & windowMask;
                out += length;
            } else {
                // Overlapping its own output, or wrapping: byte by byte, so
                // that a short distance repeats the latest bytes.
                for (uint32_t k = 0; k < length; ++k) {
                    const uint8_t b = window[source];
                    window[windowPos] = b;
                    *out++ = b;
                    source = (source + 1) & windowMask;
                    windowPos = (windowPos + 1) & windowMask;
                }
            }
        }
        a.Bits >>= used;
        a.Held -= used;
    }

    // Hand back the whole bytes beyond the reader's byte; it keeps 1 to 8 bits.
    const int bitCount = ((a.Held - 1) & 7) + 1;
    const uint8_t* const next = a.Next - (a.Held - bitCount) / 8;
    job.BitCount = static_cast<uint8_t>(bitCount);
    job.BitBuffer = static_cast<uint8_t>(a.Bits & ((1u << bitCount) - 1));
    if (next != start) LastInputByte = next[-1];
    job.InPos = static_cast<uint16_t>(job.InPos + (next - start));
    job.CompressedLeft -= static_cast<int32_t>(next - start);
    job.WindowPos = static_cast<uint16_t>(windowPos);
    CountOutputRun(job, static_cast<uint16_t>(out - outStart));
}
