// Unreducing: the entry's tables, the probabilistic layer, and the loop over
// symbols on both roads.
#include "unzip/decode/unreduce.h"

#include <algorithm>
#include <cstring>

#include "platform/error.h"
#include "unzip/decode/bulk_road.h"
#include "unzip/decode/expand_byte.h"
#include "unzip/decode/plain_road.h"

namespace tqzip {

namespace {

constexpr uint8_t CountBits = 6;
constexpr uint8_t SymbolBits = 8;
// The longest symbol: a flag bit and 8 plain bits.
constexpr int MaxSymbolBits = 9;
// The longest item of the bulk road: a whole match, of four symbols (the
// escape, the length and high distance bits, an extra length, the low
// distance byte).
constexpr int MaxBulkItemBits = 4 * MaxSymbolBits;

// The sets lie at the head of the data from set 255 down to set 0, with no
// alignment: 6 bits of count, then that many 8-bit followers.
//
// A count above 32 can only come from damaged data (or be 255 once the data
// have run out). All the followers it announces are read, so that the rest
// of the data is taken where the count puts it, but only the first 32 are
// kept: nothing is written outside a set.
//
// Once the data have run out every read gives -1, so every count and every
// follower left reads as 255: those are filled in without the reads.
void ReadFollowerSets(TEntrySource& source, TReduceTables& tables) {
    bool ended = false;
    for (int s = FollowerSetCount - 1; s >= 0; --s) {
        TFollowerSet& set = tables.FollowerSets[static_cast<std::size_t>(s)];
        const int32_t count = ended ? -1 : ReadBits(source, CountBits);
        ended = count < 0;
        set.Count = LowByte(count);
        for (uint16_t k = 0; k < set.Count; ++k) {
            const int32_t follower = ended ? -1 : ReadBits(source, SymbolBits);
            ended = follower < 0;
            if (k < MaxFollowers) set.Followers[k] = LowByte(follower);
        }
    }
}

// One symbol of the probabilistic layer, bit by bit, in the context of the
// set of the symbol before it; -1 when the entry's data end within it.
//
// An index that names no kept follower gives the symbol 0: an index at or
// beyond Count in damaged data (for instance 1 in a set of one), and an
// index beyond the 32 kept places of an oversized set. Places that were not
// filled for this entry are never read.
int32_t ReadSymbol(TPlainBits& in, const TFollowerSet* sets, uint8_t last) {
    const TFollowerSet& set = sets[last];
    if (set.Count == 0) return in.Read(SymbolBits);
    const int32_t flag = in.Read(1);
    if (flag < 0) return -1;
    if (flag != 0) return in.Read(SymbolBits);
    const int32_t index = in.Read(IndexBits(static_cast<uint8_t>(set.Count)));
    if (index < 0) return -1;
    const int32_t kept = std::min<int32_t>(set.Count, MaxFollowers);
    if (index >= kept) return 0;
    return set.Followers[static_cast<std::size_t>(index)];
}

// The same symbol from the accumulator, through the symbol table at Table.
// EntryAt is the address of the symbol's entry and becomes that of the next
// symbol's, whose bits 1 to 8 are then this symbol: so the next load needs
// no address arithmetic. Leave gathers the entries' flags, so that an item
// tests once whether a symbol was left to the plain road.
[[gnu::always_inline]] inline void TakeSymbol(TBulkBits& in, std::uintptr_t table, std::uintptr_t& entryAt,
                                              uint32_t& leave) {
    constexpr std::uintptr_t OffsetMask = (SymbolTableSize - 1) * sizeof(uint16_t);
    const std::uintptr_t entry = *reinterpret_cast<const uint16_t*>(entryAt);
    leave |= static_cast<uint32_t>(entry);
    const int taken = static_cast<int>(entry & SymbolTakesMask);
    const std::uintptr_t window = (in.Bits << (SymbolIndexShift + 1)) >> taken;
    entryAt = (table | (entry >> (SymbolXorShift - 1))) ^ (window & OffsetMask);
    in.Consume(taken);
}

// The symbol whose successor's entry is at EntryAt.
inline uint8_t SymbolBefore(std::uintptr_t entryAt) { return static_cast<uint8_t>(entryAt >> 1); }

// The address of the entry of the symbol after Last, from the bits at hand.
inline std::uintptr_t FirstEntry(const TBulkBits& in, std::uintptr_t table, uint8_t last) {
    const std::uintptr_t index = ((in.Bits & ((1u << SymbolIndexBits) - 1)) << SymbolIndexShift) | last;
    return table + index * sizeof(uint16_t);
}

// One symbol of the plain road read and expanded. False ends the entry: its
// data end within the symbol, and what a cut entry gives is bounded by its
// data. The follower context is the previous symbol of this layer (escape,
// length and distance symbols included), not the previous output byte.
bool DecodeSymbol(TPlainBits& in, TPlainOutput& out, const TFollowerSet* sets, TExpansion& expansion,
                  uint8_t& last) {
    const int32_t symbol = ReadSymbol(in, sets, last);
    if (symbol < 0) return false;
    ExpandByte(out, expansion, static_cast<uint8_t>(symbol));
    last = static_cast<uint8_t>(symbol);
    return true;
}

// The longest match: all length bits of method 2 set, and an extra length
// of 255.
constexpr uint32_t MaxMatchLength = 0x7F + 0xFF + MinMatchLength;
// A match copied in whole pieces stores up to this many bytes.
constexpr uint32_t CopyPieces = 32;

// Copies a match on the bulk road. Where the distance is at least 16, the
// match at most 32 bytes long and 32 bytes fit in the ring (and in the
// output buffer, which Roomy promises), two 16-byte pieces are copied
// whole: the second is loaded after the first is stored, so a distance of
// 16 to 31 repeats the bytes just copied as the byte-by-byte copy does. The
// bytes past the match's end fall in the output buffer beyond the output,
// and in the ring where the oldest bytes are, which no distance reaches (the
// ring is twice the window).
template <bool Roomy>
[[gnu::always_inline]] inline void CopyMatch(TBulkOutput& out, uint32_t back, uint32_t length) {
    constexpr uint32_t Piece = CopyPieces / 2;
    constexpr uint32_t RingMask = ReduceRingSize - 1;
    const uint32_t source = (out.WindowPos - back) & RingMask;
    if (back >= Piece && length <= CopyPieces && source + CopyPieces <= ReduceRingSize &&
        out.WindowPos + CopyPieces <= ReduceRingSize &&
        (Roomy || out.End - out.Out >= static_cast<std::ptrdiff_t>(CopyPieces))) {
        const uint8_t* from = out.Window + source;
        uint8_t* to = out.Window + out.WindowPos;
        uint8_t piece[Piece];
        std::memcpy(piece, from, Piece);
        std::memcpy(to, piece, Piece);
        std::memcpy(out.Out, piece, Piece);
        std::memcpy(piece, from + Piece, Piece);
        std::memcpy(to + Piece, piece, Piece);
        std::memcpy(out.Out + Piece, piece, Piece);
        out.WindowPos = (out.WindowPos + length) & RingMask;
        out.Out += length;
        return;
    }
    out.Copy(back, length);
}

// One item of the bulk road, from the plain state: a literal, or a whole
// match from its escape to its distance taken straight through, so that the
// state machine is not consulted between its symbols (which output nothing,
// so the end test before each of them would give what it gave before the
// escape). Careful: the output buffer may lack room for the item, and a
// set may leave its symbols to the plain road; such an item is handed back
// whole (false), escape included, with nothing changed. Otherwise the
// output buffer has room for the longest match and its last pieces, and
// every symbol is the bulk road's.
template <uint16_t Method, bool Careful>
[[gnu::always_inline]] inline bool TakeItem(TBulkBits& in, TBulkOutput& out, std::uintptr_t table,
                                            std::uintptr_t& entryAt) {
    constexpr uint32_t Mask = LengthMask[Method];
    const uint64_t bits = in.Bits;
    const int held = in.Held;
    const std::uintptr_t start = entryAt;
    uint32_t leave = 0;
    TakeSymbol(in, table, entryAt, leave);
    const uint8_t symbol = SymbolBefore(entryAt);
    if (symbol != EscapeByte) {
        if (Careful && (leave & LeftToPlainRoad) != 0) {
            entryAt = start;
            return false;
        }
        out.PutWindow(symbol);
        return true;
    }
    TakeSymbol(in, table, entryAt, leave);
    const uint32_t matchByte = SymbolBefore(entryAt);
    uint32_t length = matchByte & Mask;
    if (matchByte != 0) {
        if (length == Mask) {
            TakeSymbol(in, table, entryAt, leave);
            length += SymbolBefore(entryAt);
        }
        TakeSymbol(in, table, entryAt, leave);
        length += MinMatchLength;
    }
    if (Careful && ((leave & LeftToPlainRoad) != 0 || !out.Fits(length))) {
        in.Bits = bits;
        in.Held = held;
        entryAt = start;
        return false;
    }
    if (matchByte == 0) {
        out.PutWindow(EscapeByte);
        return true;
    }
    CopyMatch<!Careful>(out, MatchDistance(matchByte, DistanceShift(Method), SymbolBefore(entryAt)), length);
    return true;
}

// Items taken without tests (see TakeItem) while the output buffer has room
// for any item and 8 bytes of input are left to load, for the methods whose
// data hold many literals. The first symbol of each item is taken before
// the item before it is written out, so that the load of the symbol after it
// does not wait for the test of whether it is an escape, which cannot be
// predicted there. When the items end, the symbol taken ahead is put back.
template <uint16_t Method>
[[gnu::always_inline]] inline void TakeItemsAhead(TBulkBits& in, TBulkOutput& out, std::uintptr_t table,
                                                  std::uintptr_t& entryAt, const uint8_t* roomyEnd) {
    constexpr uint32_t Mask = LengthMask[Method];
    const uint8_t* const lastLoad = in.End - sizeof(uint64_t);
    if (out.Out >= roomyEnd || in.Next > lastLoad) return;
    uint32_t leave = 0;
    RefillBulkBits(in);
    TBulkBits before = in;
    std::uintptr_t entryBefore = entryAt;
    TakeSymbol(in, table, entryAt, leave);
    uint8_t symbol = SymbolBefore(entryAt);
    while (out.Out < roomyEnd && in.Next <= lastLoad) {
        RefillBulkBits(in);
        const TBulkBits beforeNext = in;
        const std::uintptr_t entryBeforeNext = entryAt;
        TakeSymbol(in, table, entryAt, leave);
        const uint8_t next = SymbolBefore(entryAt);
        if (symbol != EscapeByte) {
            out.PutWindow(symbol);
            symbol = next;
            before = beforeNext;
            entryBefore = entryBeforeNext;
            continue;
        }
        const uint32_t matchByte = next;
        if (matchByte == 0) {
            out.PutWindow(EscapeByte);
        } else {
            uint32_t length = matchByte & Mask;
            if (length == Mask) {
                TakeSymbol(in, table, entryAt, leave);
                length += SymbolBefore(entryAt);
            }
            TakeSymbol(in, table, entryAt, leave);
            CopyMatch<true>(out, MatchDistance(matchByte, DistanceShift(Method), SymbolBefore(entryAt)),
                            length + MinMatchLength);
        }
        before = in;
        entryBefore = entryAt;
        TakeSymbol(in, table, entryAt, leave);
        symbol = SymbolBefore(entryAt);
    }
    in = before;
    entryAt = entryBefore;
}

// A run of items on the bulk road, from the plain state, which it leaves in
// the plain state; Last is the symbol before the next item. The accumulator
// is topped up before every item, so that it holds the item's bits and the
// 6 bits after them, which the entry index of the next item's first symbol
// is made of. While the output buffer has room for any item, 8 bytes of
// input are left to load and every set is the bulk road's, items are taken
// without tests.
template <uint16_t Method>
void DecodeRun(TEntrySource& Source, TEntrySink& Sink, TReduceTables& Tables, int64_t OutputLimit, uint8_t& Last) {
    constexpr int HeldForItem = MaxBulkItemBits + SymbolIndexBits;
    TBulkBits in;
    if (!StartBulkBits(Source, in)) return;
    RefillBulkBits(in);
    if (in.Held < HeldForItem) return;
    TBulkOutput out = StartBulkOutput(Sink, &Tables.Window);
    out.WindowMask = ReduceRingSize - 1;
    uint8_t* const limit = BulkOutputLimit(Sink, out, OutputLimit);
    constexpr std::ptrdiff_t RoomFor = MaxMatchLength + CopyPieces;
    uint8_t* roomyLimit = out.End - limit >= RoomFor ? limit : out.End - RoomFor;
    if (Tables.SomeSetLeftToPlainRoad) roomyLimit = out.Out;
    const auto table = reinterpret_cast<std::uintptr_t>(Tables.SymbolTable);
    std::uintptr_t entryAt = FirstEntry(in, table, Last);
    if constexpr (Method <= 3) {
        TakeItemsAhead<Method>(in, out, table, entryAt, roomyLimit);
    } else {
        while (out.Out < roomyLimit && in.End - in.Next >= 8) {
            RefillBulkBits(in);
            TakeItem<Method, false>(in, out, table, entryAt);
        }
    }
    while (out.Out < limit) {
        RefillBulkBits(in);
        if (in.Held < HeldForItem || !TakeItem<Method, true>(in, out, table, entryAt)) break;
    }
    Last = SymbolBefore(entryAt);
    EndBulkBits(Source, in);
    EndBulkOutput(Sink, &Tables.Window, out);
}

// The place in a block of twice the symbol table's size where the table
// starts at an address that is a multiple of its size.
uint16_t* AlignedTable(uint16_t* block) {
    constexpr std::uintptr_t TableBytes = SymbolTableSize * sizeof(uint16_t);
    const std::uintptr_t misalignment = reinterpret_cast<std::uintptr_t>(block) % TableBytes;
    return block + (misalignment == 0 ? 0 : (TableBytes - misalignment) / sizeof(uint16_t));
}

using TDecodeRun = void (*)(TEntrySource&, TEntrySink&, TReduceTables&, int64_t, uint8_t&);
// Indexed by Method, 2 to 5.
constexpr std::array<TDecodeRun, 6> DecodeRuns = {nullptr, nullptr, DecodeRun<2>, DecodeRun<3>, DecodeRun<4>,
                                                  DecodeRun<5>};

}  // namespace

bool AllocReduceTables(TReduceTables& Tables) {
    try {
        Tables.FollowerSets = platform::AllocArray<TFollowerSet>(FollowerSetCount);
        Tables.SymbolTableBlock = platform::AllocArray<uint16_t>(2 * SymbolTableSize);
        Tables.SymbolTable = AlignedTable(Tables.SymbolTableBlock.get());
        AllocWindow(Tables.Window, ReduceRingSize);
    } catch (const platform::EOutOfMemory&) {
        Tables.FollowerSets.reset();
        Tables.SymbolTableBlock.reset();
        return false;
    }
    return true;
}

TDecodeEnd Unreduce(TEntrySource& Source, TEntrySink& Sink, TReduceTables& Tables, uint16_t Method,
                    int64_t UncompressedSize, const TReporter& Report) {
    ReadFollowerSets(Source, Tables);
    BuildSymbolTable(Tables);
    ClearWindow(Tables.Window);
    TExpansion expansion;
    expansion.LengthMask = LengthMask[Method];
    expansion.DistanceShift = DistanceShift(Method);
    uint8_t last = 0;
    const TFollowerSet* const sets = Tables.FollowerSets.get();
    const TDecodeRun decodeRun = DecodeRuns[Method];
    TPlainBits in{Source, Report};
    TPlainOutput out{Sink, &Tables.Window};
    // The entry ends when the output count reaches UncompressedSize, or when
    // its data end. The count is tested before each symbol, so an entry of
    // UncompressedSize 0 (or one whose size reads as negative) decodes no
    // symbol at all and stays empty. A match is copied whole, so the output
    // may end above UncompressedSize. The bulk road starts only in the plain
    // state: where it has handed back a match, the plain road takes the
    // match's symbols.
    while (Sink.BytesOut < UncompressedSize) {
        if (expansion.ExpandState == Plain) {
            decodeRun(Source, Sink, Tables, UncompressedSize, last);
            if (Sink.BytesOut >= UncompressedSize) return TDecodeEnd::Completed;
        }
        if (!DecodeSymbol(in, out, sets, expansion, last)) return TDecodeEnd::DataEnded;
    }
    return TDecodeEnd::Completed;
}

void BuildSymbolTable(TReduceTables& Tables) {
    constexpr uint32_t Nexts = 1u << SymbolIndexBits;
    uint16_t* const table = Tables.SymbolTable;
    // Every set empty, then the others in their places: an entry for each
    // value of the flag and index bits, repeated for the bits after them.
    std::fill_n(table, SymbolTableSize, static_cast<uint16_t>(SymbolBits));
    Tables.SomeSetLeftToPlainRoad = false;
    for (uint32_t s = 0; s < FollowerSetCount; ++s) {
        const TFollowerSet& set = Tables.FollowerSets[s];
        if (set.Count == 0) continue;
        const bool left = set.Count > MaxFollowers;
        Tables.SomeSetLeftToPlainRoad = Tables.SomeSetLeftToPlainRoad || left;
        const uint32_t taken = 1u + IndexBits(static_cast<uint8_t>(set.Count));
        const uint32_t codes = left ? 1 : 1u << taken;
        for (uint32_t code = 0; code < codes; ++code) {
            uint32_t entry = LeftToPlainRoad;
            if (!left && (code & 1) != 0) {
                entry = 1 + SymbolBits;
            } else if (!left) {
                // The byte the shifts leave: the flag and index bits, at its top.
                const uint32_t shifted = (code << (SymbolBits - taken)) & 0xFF;
                const uint32_t index = code >> 1;
                const uint32_t follower = index < set.Count ? set.Followers[index] : 0;
                entry = taken | ((shifted ^ follower) << SymbolXorShift);
            }
            for (uint32_t next = code; next < Nexts; next += codes)
                table[(next << SymbolIndexShift) | s] = static_cast<uint16_t>(entry);
        }
    }
}

uint8_t IndexBits(uint8_t N) {
    if (N == 0 || N > MaxFollowers) return 6;
    if (N <= 2) return 1;
    if (N <= 4) return 2;
    if (N <= 8) return 3;
    if (N <= 16) return 4;
    return 5;
}

}  // namespace tqzip
