// Exploding on the bulk road: the item grammar of explode.cpp once more,
// specialised for the entry's flags and read from the shortcuts. Each item
// looks its codes up in the accumulator without consuming them one by one,
// and consumes the whole item's bits at once when it is taken; a code
// longer than the shortcuts is walked on through its tree, from the bits
// in hand. An item whose walk meets an empty slot (which the plain road
// reports) is handed back untouched.
#pragma once

#include <cstdint>

#include "unzip/decode/explode.h"
#include "unzip/decode/linear_road.h"

namespace tqzip {

// The longest item: a flag bit, 7 raw distance bits, two codes and the 8
// raw bits after the length escape.
constexpr int MaxBulkItemBits = 1 + 7 + 2 * MaxCodeBits + 8;

// The symbol of the code that starts at Bits' lowest bit, from its tree's
// shortcut, walking on for a code longer than the shortcut; -1 where the
// walk meets an empty slot. Sets CodeBits.
[[gnu::always_inline]] inline int32_t BulkTreeSymbol(const TCodeTree& tree, uint64_t bits, int& codeBits) {
    const TCodeShortcut shortcut = tree.Shortcuts[bits & ((1u << ShortcutBits) - 1)];
    if (shortcut == 0) return -1;
    if (IsLongCode(shortcut)) return WalkLongCode(tree, shortcut, bits, codeBits);
    codeBits = ShortcutLength(shortcut);
    return ShortcutSymbol(shortcut);
}

// The item shortcuts of the item that starts at Bits' lowest bit: both
// are loaded before the flag is known, so that neither load waits for it.
// Literal is unused without a literal tree.
struct TBulkItemLookup {
    uint16_t Literal;
    uint32_t Match;
};

// The bits that an item's lookup reads: the flag, the raw distance bits and
// a shortcut's pattern.
constexpr int BulkLookupBits(int LowDistanceBits) { return 1 + LowDistanceBits + ShortcutBits; }

template <bool LiteralTree, int LowDistanceBits>
[[gnu::always_inline]] inline TBulkItemLookup LookUpBulkItem(uint64_t bits, const TExplodeTables& tables) {
    constexpr uint32_t shortcutMask = (1u << ShortcutBits) - 1;
    TBulkItemLookup lookup{0, tables.MatchItems[(bits >> (1 + LowDistanceBits)) & shortcutMask]};
    if constexpr (LiteralTree) lookup.Literal = tables.LiteralItems[(bits >> 1) & shortcutMask];
    return lookup;
}

// An item whose shortcut does not hold it: a literal whose code is longer
// than the literal shortcut, or a match whose two codes do not end within
// one match shortcut. Each code is looked up through its tree's shortcut
// and walked on from there; false hands the item back, with nothing
// consumed or output, where a walk meets an empty slot.
template <bool LiteralTree, int LowDistanceBits>
[[gnu::always_inline]] inline bool TakeWalkedItem(TBulkBits& in, TLinearBulkOutput& out, const TExplodeTables& tables) {
    const uint64_t bits = in.Bits;
    int codeBits;
    if constexpr (LiteralTree) {
        if ((bits & 1) != 0) {
            const int32_t symbol = BulkTreeSymbol(tables.LiteralTree, bits >> 1, codeBits);
            if (symbol < 0) return false;
            out.Put(static_cast<uint8_t>(symbol));
            in.Consume(1 + codeBits);
            return true;
        }
    }
    // The raw low bits of the distance come before its tree code, and the
    // length code follows.
    const auto low = static_cast<uint32_t>(bits >> 1) & ((1u << LowDistanceBits) - 1);
    int used = 1 + LowDistanceBits;
    const int32_t high = BulkTreeSymbol(tables.DistanceTree, bits >> used, codeBits);
    if (high < 0) return false;
    used += codeBits;
    const int32_t lengthCode = BulkTreeSymbol(tables.LengthTree, bits >> used, codeBits);
    if (lengthCode < 0) return false;
    used += codeBits;
    auto length = static_cast<uint32_t>(lengthCode);
    if (length == LengthEscape) {
        length += static_cast<uint32_t>(bits >> used) & 0xFF;
        used += 8;
    }
    in.Consume(used);
    // The shortest match is as long as there are trees; the distance counts
    // from the byte before the next one.
    out.Copy((low | static_cast<uint32_t>(high) << LowDistanceBits) + 1u, length + (LiteralTree ? 3 : 2));
    return true;
}

// The distance back and the length of a match found whole in its shortcut
// Match, for the item that starts at Bits' lowest bit: the raw low bits of
// the distance are added, and the 8 bits after the length escape, which end
// the match's bits.
struct TShortcutMatch {
    uint32_t Back;
    uint32_t Length;
};
template <bool LiteralTree, int LowDistanceBits>
[[gnu::always_inline]] inline TShortcutMatch ShortcutMatch(uint64_t bits, uint32_t match) {
    const auto low = static_cast<uint32_t>(bits >> 1) & ((1u << LowDistanceBits) - 1);
    uint32_t length = match >> 8 & 0xFF;
    // (Where Match is 0, as it may be under a literal that is read for the
    // same item, its count of bits is 0 too: the shift stays in range.)
    if (length == LengthEscape + (LiteralTree ? 3 : 2))
        length += static_cast<uint32_t>(bits >> ((ItemShortcutBits(match) - 8) & 63)) & 0xFF;
    return {(match >> 16) + low, length};
}

// One item with two trees, from its lookup; false hands it back, with
// nothing consumed or output.
template <int LowDistanceBits>
[[gnu::always_inline]] inline bool TakeTwoTreeItem(TBulkBits& in, TLinearBulkOutput& out, const TExplodeTables& tables,
                                                   const TBulkItemLookup& lookup) {
    const uint64_t bits = in.Bits;
    if ((bits & 1) != 0) {
        // Raw literals of 8 bits: this one, and the next item too where its
        // flag says it is one, without a branch on that flag.
        const auto second = static_cast<uint32_t>(bits >> 9) & 1;
        out.PutPair(static_cast<uint16_t>(((bits >> 1) & 0xFF) | ((bits >> 2) & 0xFF00)), 1 + second);
        in.Consume(static_cast<int>(9 + 9 * second));
        return true;
    }
    // Most matches are found whole in one shortcut.
    const uint32_t match = lookup.Match;
    if (match == 0) [[unlikely]]
        return TakeWalkedItem<false, LowDistanceBits>(in, out, tables);
    const TShortcutMatch found = ShortcutMatch<false, LowDistanceBits>(bits, match);
    in.Consume(ItemShortcutBits(match));
    out.Copy(found.Back, found.Length);
    return true;
}

// One item with three trees, from its lookup; false hands it back, with
// nothing consumed or output. Whether an item is a literal or a match is
// what the data decide at random, and in text a fifth of the items or more
// are literals of the literal tree: so no branch is taken on the flag. Both
// readings are made from their shortcuts, and a mask of the flag picks the
// bits consumed and the copy. The literal is stored in either case, and
// its copy, of one byte, is from 64 bytes back and skips it: the pieces
// store only bytes that the next items store over, and read bytes stored
// long before.
template <int LowDistanceBits>
[[gnu::always_inline]] inline bool TakeThreeTreeItem(TBulkBits& in, TLinearBulkOutput& out,
                                                     const TExplodeTables& tables, const TBulkItemLookup& lookup) {
    const uint64_t bits = in.Bits;
    const auto literalFlag = static_cast<uint32_t>(bits & 1);
    const uint32_t literal = lookup.Literal;
    const uint32_t match = lookup.Match;
    const uint32_t item = literalFlag != 0 ? literal : match;
    if (item == 0) [[unlikely]]
        return TakeWalkedItem<true, LowDistanceBits>(in, out, tables);
    const TShortcutMatch found = ShortcutMatch<true, LowDistanceBits>(bits, match);
    // All ones for a literal, hidden from the compiler, which would
    // otherwise turn the picks back into a branch.
    uint32_t literalMask = 0u - literalFlag;
    asm("" : "+r"(literalMask));
    in.Consume(ItemShortcutBits(item));
    out.PutOrCopy(static_cast<uint8_t>(literal >> 8), literalMask & 1, (64u & literalMask) | (found.Back & ~literalMask),
                  (1u & literalMask) | (found.Length & ~literalMask));
    return true;
}

// The longest match: length code 63, 255 in the byte after it, and the
// shortest match of three trees.
constexpr uint32_t MaxMatchLength = LengthEscape + 255 + 3;

// Takes items in bulk up to the output count Limit, or until the output
// buffer is full (true). Every shortcut is reached from the one address of
// the tables, which stays in a register.
template <bool LiteralTree, int LowDistanceBits>
bool ExplodeInBulk(TEntrySource& Source, TEntrySink& Sink, TExplodeTables& Tables, int64_t Limit) {
    const TExplodeTables* const tables = &Tables;
    return DecodeLinearInBulk(
        Source, Sink, Tables.Window, MaxBulkItemBits, BulkLookupBits(LowDistanceBits), MaxMatchLength, Limit,
        [tables](uint64_t bits) { return LookUpBulkItem<LiteralTree, LowDistanceBits>(bits, *tables); },
        [tables](TBulkBits& in, TLinearBulkOutput& out, const TBulkItemLookup& lookup) {
            if constexpr (LiteralTree) return TakeThreeTreeItem<LowDistanceBits>(in, out, *tables, lookup);
            else return TakeTwoTreeItem<LowDistanceBits>(in, out, *tables, lookup);
        });
}

}  // namespace tqzip
