// Exploding on the bulk road: the item grammar of explode.cpp once more,
// specialised for the entry's flags and read from the shortcuts. Each item
// looks its codes up in the accumulator without consuming them one by one,
// and consumes the whole item's bits at once when it is taken; an item
// that the shortcuts do not reach (a code longer than ShortcutBits, an
// empty slot) or whose output does not fit is handed back untouched.
#pragma once

#include <cstdint>

#include "unzip/decode/explode.h"
#include "unzip/decode/linear_road.h"

namespace tqzip {

// The shortcuts of an entry's three or two trees.
struct TBulkCodes {
    const TShortcutTable* Literal;  // unused with two trees
    const TShortcutTable* Length;
    const TShortcutTable* Distance;
    const TMatchShortcutTable* Match;
};

// The longest item the shortcuts take: a flag bit, 7 raw distance bits,
// two codes and the 8 raw bits after the length escape.
constexpr int MaxBulkItemBits = 1 + 7 + 2 * ShortcutBits + 8;

template <bool LiteralTree, int LowDistanceBits>
[[gnu::always_inline]] inline bool TakeBulkItem(TBulkBits& in, TLinearBulkOutput& out, const TBulkCodes& codes) {
    constexpr uint32_t shortcutMask = (1u << ShortcutBits) - 1;
    const uint64_t bits = in.Bits;
    if ((bits & 1) != 0) {
        if constexpr (LiteralTree) {
            const TCodeShortcut literal = (*codes.Literal)[(bits >> 1) & shortcutMask];
            if (literal == 0) return false;
            out.Put(ShortcutSymbol(literal));
            in.Consume(1 + ShortcutLength(literal));
        } else {
            out.Put(static_cast<uint8_t>(bits >> 1));
            in.Consume(9);
        }
        return true;
    }
    // The raw low bits of the distance come before its tree code, and the
    // length code follows. Most matches find both codes in one shortcut.
    const auto low = static_cast<uint32_t>(bits >> 1) & ((1u << LowDistanceBits) - 1);
    int used = 1 + LowDistanceBits;
    const TMatchShortcut match = (*codes.Match)[(bits >> used) & shortcutMask];
    uint32_t high;
    uint32_t length;
    if (match != 0) {
        high = match & 0xFF;
        length = match >> 8 & 0xFF;
        used += static_cast<int>(match >> 16);
    } else {
        const TCodeShortcut distanceCode = (*codes.Distance)[(bits >> used) & shortcutMask];
        if (distanceCode == 0) return false;
        used += ShortcutLength(distanceCode);
        const TCodeShortcut lengthCode = (*codes.Length)[(bits >> used) & shortcutMask];
        if (lengthCode == 0) return false;
        used += ShortcutLength(lengthCode);
        high = ShortcutSymbol(distanceCode);
        length = ShortcutSymbol(lengthCode);
    }
    if (length == LengthEscape) {
        length += static_cast<uint32_t>(bits >> used) & 0xFF;
        used += 8;
    }
    // The shortest match is as long as there are trees.
    length += LiteralTree ? 3 : 2;
    if (!out.Fits(length)) return false;
    in.Consume(used);
    // The distance counts from the byte before the next one.
    out.Copy((low | high << LowDistanceBits) + 1u, length);
    return true;
}

// Takes items in bulk up to the output count Limit.
template <bool LiteralTree, int LowDistanceBits>
void ExplodeInBulk(TEntrySource& Source, TEntrySink& Sink, TLinearWindow& Window, int64_t Limit,
                   TBulkCodes codes) {
    // The codes are copied in: stores of output bytes cannot change them.
    DecodeLinearInBulk(Source, Sink, Window, MaxBulkItemBits, Limit, [codes](TBulkBits& in, TLinearBulkOutput& out) {
        return TakeBulkItem<LiteralTree, LowDistanceBits>(in, out, codes);
    });
}

}  // namespace tqzip
