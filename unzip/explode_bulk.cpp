// Exploding in bulk: runs of items decoded from a bit accumulator straight
// into the output buffer and the window. Besides what every fast loop asks
// of an item (see bulk_decoding.h), an item is taken here only when its
// codes are in the shortcut tables, so that no empty slot is met.
#include "bulk_decoding.h"
#include "explode.h"

namespace {

// The longest item: a flag bit, 7 raw distance bits, two 16-bit codes and
// the 8 raw bits that follow the length escape.
constexpr int MaxItemBits = 1 + 7 + 16 + 16 + 8;
constexpr uint16_t LengthEscape = 63;
constexpr uint32_t ShortcutMask = (1u << ShortcutBits) - 1;

}  // namespace

void DecodeItemsInBulk(TUnzipJob& job, TExplodeTables& tables) {
    TBitAccumulator in;
    if (!StartBulkBits(job, in)) return;
    TBulkOutput out = StartBulkOutput(job);
    uint8_t* const limit = BulkOutputLimit(job, out);
    const bool literalTree = tables.TreeCount == 3;
    const int lowBits = job.WindowSize == 8192 ? 7 : 6;
    const uint32_t minMatch = tables.MinMatchLength;

    while (out.Out < limit) {
        RefillBulkBits(in);
        if (in.Held <= MaxItemBits) break;
        uint64_t bits = in.Bits;
        if (bits & 1) {
            if (literalTree) {
                const TCodeShortcut literal = tables.LiteralShortcuts[(bits >> 1) & ShortcutMask];
                if (literal.Bits == 0) break;
                PutBulkByte(out, static_cast<uint8_t>(literal.Symbol));
                ConsumeBulkBits(in, 1 + literal.Bits);
            } else {
                PutBulkByte(out, static_cast<uint8_t>(bits >> 1));
                ConsumeBulkBits(in, 9);
            }
            continue;
        }
        bits >>= 1;
        const uint32_t low = static_cast<uint32_t>(bits) & ((1u << lowBits) - 1);
        bits >>= lowBits;
        const TCodeShortcut high = tables.DistanceShortcuts[bits & ShortcutMask];
        if (high.Bits == 0) break;
        bits >>= high.Bits;
        const TCodeShortcut lengthCode = tables.LengthShortcuts[bits & ShortcutMask];
        if (lengthCode.Bits == 0) break;
        bits >>= lengthCode.Bits;
        int used = 1 + lowBits + high.Bits + lengthCode.Bits;
        uint32_t length = lengthCode.Symbol;
        if (length == LengthEscape) {
            length += static_cast<uint32_t>(bits) & 0xFF;
            used += 8;
        }
        length += minMatch;
        if (length > BulkRoom(out)) break;
        // The distance counts from the byte before the next one.
        CopyBulkMatch(out, ((low | high.Symbol << lowBits) & out.WindowMask) + 1, length);
        ConsumeBulkBits(in, used);
    }
    EndBulkBits(job, in);
    EndBulkOutput(job, out);
}
