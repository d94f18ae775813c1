// Unreducing: the entry's tables, the probabilistic layer, and the loop over
// symbols on both roads.
#include "unzip/decode/unreduce.h"

#include <algorithm>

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

// The same symbol from the accumulator, through the set's lookup: which of
// the two forms it is cannot be predicted, so it is chosen by masks rather
// than a branch.
[[gnu::always_inline]] inline uint8_t ReadSymbol(TBulkBits& in, const TSymbolLookup* lookups, uint8_t last) {
    const TSymbolLookup& set = lookups[last];
    const uint32_t bits = static_cast<uint32_t>(in.Bits);
    const bool plain = (bits & set.FlagMask) == set.FlagMask;
    const uint8_t plainSymbol = static_cast<uint8_t>(bits >> set.PlainShift);
    const uint8_t follower = set.ByIndex[(bits >> 1) & set.IndexMask];
    const uint32_t choosePlain = 0u - static_cast<uint32_t>(plain);
    in.Consume(static_cast<int>(set.IndexUsed ^ ((set.IndexUsed ^ set.PlainBits) & choosePlain)));
    return static_cast<uint8_t>(follower ^ ((follower ^ plainSymbol) & choosePlain));
}

// One symbol read and expanded. False ends the entry on the plain road (its
// data end within the symbol: what a cut entry gives is bounded by its
// data) and hands the symbol back on the bulk road (its match does not
// fit). Sets are the follower sets in the road's form. The follower context
// is the previous symbol of this layer (escape, length and distance symbols
// included), not the previous output byte.
template <ItemBits Bits, WindowOutput Output, class Sets>
[[gnu::always_inline]] inline bool DecodeSymbol(Bits& in, Output& out, const Sets* sets, TExpansion& expansion,
                                                uint8_t& last) {
    const int32_t symbol = ReadSymbol(in, sets, last);
    if (symbol < 0) return false;
    if (!ExpandByte(out, expansion, static_cast<uint8_t>(symbol))) return false;
    last = static_cast<uint8_t>(symbol);
    return true;
}

// An item of the bulk road: in the plain state, a literal, or a whole match
// from its escape to its distance taken straight through, so that the state
// machine is not consulted between its symbols (which output nothing, so the
// end test before each of them would give what it gave before the escape);
// in any other state, where the plain road left off inside a match, one
// symbol. A match that does not fit hands back the whole item, escape
// included, with nothing changed.
[[gnu::always_inline]] inline bool DecodeBulkItem(TBulkBits& in, TBulkOutput& out, const TSymbolLookup* lookups,
                                                  TExpansion& expansion, uint8_t& last) {
    if (expansion.ExpandState != Plain) return DecodeSymbol(in, out, lookups, expansion, last);
    const uint8_t symbol = ReadSymbol(in, lookups, last);
    if (symbol != EscapeByte) {
        out.PutWindow(symbol);
        last = symbol;
        return true;
    }
    TExpansion match = expansion;
    match.MatchByte = ReadSymbol(in, lookups, EscapeByte);
    if (match.MatchByte == 0) {
        out.PutWindow(EscapeByte);
        last = 0;
        return true;
    }
    uint32_t length = match.MatchByte & match.LengthMask;
    uint8_t previous = match.MatchByte;
    if (length == match.LengthMask) {
        previous = ReadSymbol(in, lookups, previous);
        length += previous;
    }
    const uint8_t low = ReadSymbol(in, lookups, previous);
    length += MinMatchLength;
    if (!out.Fits(length)) return false;
    out.Copy(MatchDistance(match, low), length);
    last = low;
    return true;
}

}  // namespace

bool AllocReduceTables(TReduceTables& Tables) {
    try {
        Tables.FollowerSets = platform::AllocArray<TFollowerSet>(FollowerSetCount);
        Tables.SymbolLookups = platform::AllocArray<TSymbolLookup>(FollowerSetCount);
        AllocWindow(Tables.Window, ReduceWindowSize);
    } catch (const platform::EOutOfMemory&) {
        Tables.FollowerSets.reset();
        Tables.SymbolLookups.reset();
        return false;
    }
    return true;
}

TDecodeEnd Unreduce(TEntrySource& Source, TEntrySink& Sink, TReduceTables& Tables, uint16_t Method,
                    int64_t UncompressedSize, const TReporter& Report) {
    ReadFollowerSets(Source, Tables);
    BuildSymbolLookups(Tables);
    ClearWindow(Tables.Window);
    TExpansion expansion;
    expansion.LengthMask = LengthMask[Method];
    expansion.DistanceShift = static_cast<uint8_t>(9 - Method);
    uint8_t last = 0;
    const TFollowerSet* const sets = Tables.FollowerSets.get();
    const TSymbolLookup* const lookups = Tables.SymbolLookups.get();
    TPlainBits in{Source, Report};
    TPlainOutput out{Sink, &Tables.Window};
    // The entry ends when the output count reaches UncompressedSize, or when
    // its data end. The count is tested before each symbol, so an entry of
    // UncompressedSize 0 (or one whose size reads as negative) decodes no
    // symbol at all and stays empty. A match is copied whole, so the output
    // may end above UncompressedSize.
    while (Sink.BytesOut < UncompressedSize) {
        // Copies that no output byte can alias stay in registers.
        TExpansion bulkExpansion = expansion;
        uint8_t bulkLast = last;
        DecodeInBulk(Source, Sink, &Tables.Window, MaxBulkItemBits, UncompressedSize,
                     [&](TBulkBits& bits, TBulkOutput& output) {
                         return DecodeBulkItem(bits, output, lookups, bulkExpansion, bulkLast);
                     });
        expansion = bulkExpansion;
        last = bulkLast;
        if (Sink.BytesOut >= UncompressedSize) return TDecodeEnd::Completed;
        if (!DecodeSymbol(in, out, sets, expansion, last)) return TDecodeEnd::DataEnded;
    }
    return TDecodeEnd::Completed;
}

void BuildSymbolLookups(TReduceTables& Tables) {
    for (int s = 0; s < FollowerSetCount; ++s) {
        const TFollowerSet& set = Tables.FollowerSets[static_cast<std::size_t>(s)];
        TSymbolLookup& lookup = Tables.SymbolLookups[static_cast<std::size_t>(s)];
        const bool empty = set.Count == 0;
        const uint8_t indexBits = IndexBits(static_cast<uint8_t>(set.Count));
        lookup.FlagMask = empty ? 0 : 1;
        lookup.PlainShift = empty ? 0 : 1;
        lookup.PlainBits = empty ? SymbolBits : SymbolBits + 1;
        lookup.IndexMask = static_cast<uint8_t>((1u << indexBits) - 1);
        lookup.IndexUsed = static_cast<uint8_t>(1 + indexBits);
        const int kept = std::min<int>(set.Count, MaxFollowers);
        lookup.ByIndex.fill(0);
        std::copy_n(set.Followers.begin(), kept, lookup.ByIndex.begin());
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
