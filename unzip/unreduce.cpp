// Unreducing: the entry's tables and the probabilistic layer.
#include "unreduce.h"

#include <algorithm>

#include "bit_reader.h"
#include "error.h"
#include "extraction.h"

namespace {

constexpr const char* NoMemoryMessage = "Není dost paměti k rozvinutí ! Překračuji ...";
constexpr uint8_t CountBits = 6;
constexpr uint8_t SymbolBits = 8;

// The low 8 bits of a ReadBits result. Once the data has run out this makes
// -1 the byte 255, which is how a plain symbol or a count reads then.
uint8_t LowByte(int32_t bits) { return static_cast<uint8_t>(bits & 0xFF); }

// Releases the entry's tables when the decoding ends, also by an exception.
class ReduceTablesRelease {
public:
    ReduceTablesRelease(TUnzipJob& job, TUnreduceState& state) : job_(job), state_(state) {}
    ~ReduceTablesRelease() { FreeReduceTables(job_, state_); }
    ReduceTablesRelease(const ReduceTablesRelease&) = delete;
    ReduceTablesRelease& operator=(const ReduceTablesRelease&) = delete;

private:
    TUnzipJob& job_;
    TUnreduceState& state_;
};

// The sets lie at the head of the data from set 255 down to set 0, with no
// alignment: 6 bits of count, then that many 8-bit followers.
//
// A count above 32 can only come from damaged data (or be 255 once the data
// has run out). All the followers it announces are read, so that the rest of
// the data is taken where the count puts it, but only the first 32 are kept:
// nothing is written outside a set.
void ReadFollowerSets(TUnzipJob& job, TUnreduceState& state) {
    for (int s = FollowerSetCount - 1; s >= 0; --s) {
        TFollowerSet& set = state.FollowerSets[static_cast<std::size_t>(s)];
        set.Count = LowByte(ReadBits(job, CountBits));
        for (uint16_t k = 0; k < set.Count; ++k) {
            const uint8_t follower = LowByte(ReadBits(job, SymbolBits));
            if (k < MaxFollowers) set.Followers[k] = follower;
        }
    }
}

// One symbol of the probabilistic layer, in the context of the set of the
// symbol before it.
//
// An index that names no kept follower gives the symbol 0: the index -1 (the
// data ran out inside it), an index at or beyond Count in damaged data
// (for instance 1 in a set of one), and an index beyond the 32 kept places
// of an oversized set. Places that were not filled for this entry are never
// read.
uint8_t ReadSymbol(TUnzipJob& job, const TFollowerSet& set) {
    if (set.Count == 0) return LowByte(ReadBits(job, SymbolBits));
    // A flag of -1 (the data has run out) counts as a 1: a plain symbol.
    if (ReadBits(job, 1) != 0) return LowByte(ReadBits(job, SymbolBits));
    const int32_t index = ReadBits(job, IndexBits(static_cast<uint8_t>(set.Count)));
    const int32_t kept = std::min<int32_t>(set.Count, MaxFollowers);
    if (index < 0 || index >= kept) return 0;
    return set.Followers[static_cast<std::size_t>(index)];
}

}  // namespace

void Unreduce(TUnzipJob& job) {
    TUnreduceState state;
    if (!AllocReduceTables(job, state)) {
        ReportError(job, NoMemoryMessage);
        GiveUpEntry(job);
        return;
    }
    const ReduceTablesRelease release(job, state);
    UnreduceData(job, state);
}

bool AllocReduceTables(TUnzipJob& job, TUnreduceState& state) {
    try {
        state.FollowerSets = platform::AllocArray<TFollowerSet>(FollowerSetCount);
        state.SymbolLookups = platform::AllocArray<TSymbolLookup>(FollowerSetCount);
        job.WindowSize = ReduceWindowSize;
        job.Window = platform::AllocArray<uint8_t>(job.WindowSize);
    } catch (const platform::EOutOfMemory&) {
        FreeReduceTables(job, state);
        return false;
    }
    return true;
}

void FreeReduceTables(TUnzipJob& job, TUnreduceState& state) noexcept {
    state.FollowerSets.reset();
    state.SymbolLookups.reset();
    job.Window.reset();
}

void UnreduceData(TUnzipJob& job, TUnreduceState& state) {
    ReadFollowerSets(job, state);
    BuildSymbolLookups(state);
    ClearWindow(job);
    // The follower context is the previous symbol of this layer (escape,
    // length and distance symbols included), not the previous output byte.
    uint8_t lastSymbol = 0;
    // Only the output count ends the entry, never the end of the data. The
    // test comes before each symbol, so an entry of UncompressedSize 0 (or
    // one whose size reads as negative) decodes no symbol at all and stays
    // empty; for any other size the first symbol is always decoded. A match
    // is copied whole, so the output may end above UncompressedSize.
    while (job.BytesOut < job.Header.UncompressedSize) {
        DecodeSymbolsInBulk(job, state, lastSymbol);
        if (job.BytesOut >= job.Header.UncompressedSize) return;
        const uint8_t symbol = ReadSymbol(job, state.FollowerSets[lastSymbol]);
        ExpandByte(job, state, symbol);
        lastSymbol = symbol;
    }
}

void BuildSymbolLookups(TUnreduceState& state) {
    for (int s = 0; s < FollowerSetCount; ++s) {
        const TFollowerSet& set = state.FollowerSets[static_cast<std::size_t>(s)];
        TSymbolLookup& lookup = state.SymbolLookups[static_cast<std::size_t>(s)];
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
