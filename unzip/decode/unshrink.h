// Unshrinking (method 1): LZW with codes that widen from 9 bits on the
// compressor's request and a code table that is partially cleared instead
// of being reset.
//
// Codes 0..255 are the single bytes, 256 is the escape (followed by a
// sub-code: 1 widens the codes by one bit, 2 clears the table's leaves),
// and 257..8191 are the strings that the decoder adds, one per code read.
#pragma once

#include <cstdint>

#include "platform/memory.h"
#include "unzip/decode/decode_end.h"
#include "unzip/decode/entry_sink.h"
#include "unzip/decode/entry_source.h"
#include "unzip/messages/messages.h"

namespace tqzip {

// Codes 0..8191: what 13-bit codes can name, the widest a compressor uses.
constexpr int ShrinkCodeCount = 8192;
// The escape code, and the first code that stands for a string of two or more bytes.
constexpr int EscapeCode = 256;
constexpr int FirstStringCode = 257;
// Codes 257..8191 can be handed out.
constexpr int FreeCodeCount = ShrinkCodeCount - FirstStringCode;
// Sub-codes after the escape.
constexpr int32_t WidenSubCode = 1;
constexpr int32_t PartialClearSubCode = 2;
// Every entry starts with 9-bit codes.
constexpr uint8_t FirstCodeSize = 9;
// The widest field the bit reader delivers. Valid data stop at 13 bits;
// damaged data may ask for more, and a raise beyond this width is ignored
// so that the bit reader is never asked for a field it cannot return.
constexpr uint8_t MaxCodeSize = 16;
// Prefix of a code that stands for no string of its own: the literals, the
// escape and every free code.
constexpr int16_t NoPrefix = -1;

// One code of the dictionary: the string of Prefix followed by Suffix.
//
// A string that cannot change is also kept where it last appeared in the
// output (its kept length of bytes from At: the count of bytes output before
// them, modulo 2^32), so that it is copied from there instead of walked. It
// cannot change while its chain runs through codes in use down to a
// literal: a code in use is changed only by a partial clear that frees it,
// and a clear frees no code that is another's prefix. A chain that reaches a
// free code (after a clear, or in damaged data) takes the byte of whatever
// that code stands for at the time, so a string with such a chain is never
// kept (kept length 0).
//
// A code's count of children and its kept length live in arrays of their
// own (TShrinkTables): the length is read for every code, and a partial
// clear reads every count; apart, each fits the first-level cache.
struct TShrinkNode {
    int16_t Prefix;  // code of the string without its last byte; NoPrefix for literals and free codes
    uint8_t Suffix;  // last byte of the string; 0 for the escape and free codes
    uint32_t At;     // where the kept string last began in the output, modulo 2^32
};

// The latest output, where kept strings are copied from: HistorySize bytes,
// of which the latest HistoryKeep stay when it is full and moves along.
// Longer than any string (8193 bytes) with room to spare, so every string
// fits after a move.
constexpr uint32_t HistorySize = 128 * 1024;
constexpr uint32_t HistoryKeep = 32 * 1024;

// The decoder's tables, for one entry or, made ready again, for the next;
// released with the object.
struct TShrinkTables {
    platform::HeapArray<TShrinkNode> CodeTable;  // ShrinkCodeCount nodes, indexed by code
    platform::HeapArray<uint16_t> FreeCodes;     // FreeCodeCount codes, in the order AddCode hands them out
    platform::HeapArray<uint16_t> DecodeStack;   // ShrinkCodeCount entries: a string's bytes in reverse, or codes to free
    platform::HeapArray<uint8_t> History;        // HistorySize bytes of the latest output
    platform::HeapArray<uint16_t> ChildCounts;   // ShrinkCodeCount: how many codes have each as their Prefix now
    platform::HeapArray<uint16_t> KeptLengths;   // ShrinkCodeCount: bytes of the string kept at At; 0: not kept
                                                 // (and always for codes below 257)
    uint16_t StackCount = 0;                     // entries on DecodeStack
};

// Obtains the tables, or keeps those that an earlier entry used, and
// initialises them for a new entry. False when memory ran out; nothing
// stays allocated then.
bool AllocShrinkTables(TShrinkTables& Tables);
// Decodes the entry's codes until its data end: Completed when they were
// all there, DataEnded when the archive ended first, Damaged when a code
// cannot be decoded (reported). Assumes obtained tables.
TDecodeEnd Unshrink(TEntrySource& Source, TEntrySink& Sink, TShrinkTables& Tables, const TReporter& Report);

// The tables' arrays, fetched once per entry: held in locals, their
// pointers cannot be aliased by the output bytes a loop stores.
struct TShrinkArrays {
    TShrinkNode* CodeTable;
    const uint16_t* FreeCodes;
    uint16_t* DecodeStack;
    uint8_t* History;
    uint16_t* ChildCounts;
    uint16_t* KeptLengths;
};
inline TShrinkArrays ArraysOf(TShrinkTables& Tables) {
    return {Tables.CodeTable.get(), Tables.FreeCodes.get(), Tables.DecodeStack.get(), Tables.History.get(),
            Tables.ChildCounts.get(), Tables.KeptLengths.get()};
}

// The code that AddCode hands out next; NoPrefix when none is left.
inline int32_t NextFreeCode(const TShrinkArrays& A, uint16_t FreeCodeIndex) {
    return FreeCodeIndex < ShrinkCodeCount ? A.FreeCodes[FreeCodeIndex - FirstStringCode] : NoPrefix;
}
// Pushes the string of Code (1..8191, not the escape) onto DecodeStack, last
// byte first, counting in Count (0 on entry), and returns the code where the
// walk ended, whose Suffix is the string's first byte (see FirstByteOf).
//
// The code about to be added, the next one AddCode hands out, stands for
// the previous string (OldCode's) followed by its own first byte
// (FirstByte), wherever the walk meets it: as the code read, which valid
// data send when they use a code in the step that defines it, and inside a
// chain, where a code added after a partial clear hangs from a prefix that
// the clear freed and that is handed out again only now. A code read that
// is free is taken as that code too.
//
// The walk goes down the prefixes while they are codes of 257 or more; it
// ends at a literal, or at NoPrefix when damaged data put another free code
// in the chain: the free code's Suffix, 0, is pushed like any other, and the
// byte before it has no source. It also stops, with the chain not ended,
// when the stack is full. Every step pushes one entry, so even a chain that
// meets the code about to be added again and again ends there.
//
// Fixed is cleared when the walk meets a free code (the code read included):
// the string may be another the next time.
inline int32_t StackString(const TShrinkArrays& A, int32_t Code, int16_t OldCode, uint8_t FirstByte,
                           uint16_t FreeCodeIndex, uint32_t& Count, bool& Fixed) {
    const TShrinkNode* table = A.CodeTable;
    uint16_t* stack = A.DecodeStack;
    Fixed = true;
    if (Code >= FirstStringCode && table[Code].Prefix == NoPrefix) {
        stack[Count++] = FirstByte;
        Code = OldCode;
        Fixed = false;
    }
    for (;;) {
        int32_t last = Code;
        while (Code >= FirstStringCode && Count < ShrinkCodeCount) {
            last = Code;
            stack[Count++] = table[Code].Suffix;
            Code = table[Code].Prefix;
        }
        // A chain ends at NoPrefix only after pushing a free code's Suffix.
        // Where that code is the one about to be added, its last byte is
        // FirstByte and its prefix is OldCode.
        if (Code == NoPrefix) Fixed = false;
        if (Code != NoPrefix || last != NextFreeCode(A, FreeCodeIndex)) return Code;
        stack[Count - 1] = FirstByte;
        Code = OldCode;
    }
}
// Whether a walk of StackString ended at the string's first byte, rather
// than at a full stack.
inline bool StringWalkEnded(int32_t Code) { return Code < FirstStringCode; }
// The first byte of a string whose walk ended at Code: the literal's own
// byte, or 0 where the chain ran into a free code and the byte has no source.
inline uint8_t FirstByteOf(const TShrinkArrays& A, int32_t Code) {
    return Code == NoPrefix ? 0 : A.CodeTable[Code].Suffix;
}
// Assigns the next free code the string of
// Prefix followed by Suffix; does nothing when no code is free. The next
// code handed out is FreeCodes[FreeCodeIndex - 257]; 8192: none is left.
// Assumes Prefix is within 0..8191. The new string is kept at At for Length
// bytes (0: not kept).
inline void AddCode(const TShrinkArrays& A, uint16_t& FreeCodeIndex, int16_t Prefix, uint8_t Suffix, uint32_t At,
                    uint16_t Length) {
    if (FreeCodeIndex >= ShrinkCodeCount) return;
    const uint16_t code = A.FreeCodes[FreeCodeIndex - FirstStringCode];
    ++FreeCodeIndex;
    TShrinkNode& node = A.CodeTable[code];
    node.Prefix = Prefix;
    node.Suffix = Suffix;
    node.At = At;
    A.KeptLengths[code] = Length;
    ++A.ChildCounts[Prefix];
}
// Frees every code of 257 or more that no other code has as its prefix, and
// lists the free codes lowest first. Returns the FreeCodeIndex that hands
// out the first of them.
uint16_t PartialClear(TShrinkTables& Tables);

}  // namespace tqzip
