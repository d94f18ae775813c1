// Unreducing (methods 2 to 5).
//
// Reduced data have two layers. The probabilistic layer codes each symbol
// either as 8 plain bits or as a short index into a follower set chosen by
// the symbol before it. The symbols then pass through an escape state
// machine in which the byte 144 (0x90) introduces a match into the last
// 4096 bytes of output. The compression factor is Method - 1 (1 to 4): it
// says how many of the bits after an escape belong to the distance.
#pragma once

#include <array>
#include <cstdint>

#include "platform/memory.h"
#include "unzip/decode/decode_end.h"
#include "unzip/decode/entry_sink.h"
#include "unzip/decode/entry_source.h"
#include "unzip/decode/sliding_window.h"
#include "unzip/messages/messages.h"

namespace tqzip {

// A follower set holds at most 32 followers (a 5-bit index).
constexpr int MaxFollowers = 32;
// One follower set for each value of the preceding symbol.
constexpr int FollowerSetCount = 256;
// Every reduced entry uses a 4096-byte window, whatever its factor; the
// factor limits the distance to 512, 1024, 2048 or 4096.
constexpr uint16_t ReduceWindowSize = 4096;

// The followers that may come after one preceding symbol.
struct TFollowerSet {
    // The number of followers the data announced: 0 to 32 in valid data, up
    // to 63 in damaged data, 255 when the data ran out before the count. Kept
    // as announced, because it also sets the width of an index.
    uint16_t Count;
    // The first min(Count, 32) followers, in the order read; the other
    // places are not filled.
    std::array<uint8_t, MaxFollowers> Followers;
};

// A follower set as the bulk road reads it, laid out so that a symbol is
// decoded with no branch on the bits: either 8 plain bits (after a 1 flag
// bit, or at once when the set is empty) or the follower that an index names
// (after a 0 flag bit), 0 where the index names no kept follower.
struct TSymbolLookup {
    std::array<uint8_t, 64> ByIndex;  // the follower of every index of IndexBits bits
    uint8_t FlagMask;    // 1 when a flag bit comes first; 0 for an empty set
    uint8_t PlainShift;  // where the 8 plain bits start: 1 after the flag, 0 in an empty set
    uint8_t PlainBits;   // the bits of a plain symbol: 9 with the flag, 8 without
    uint8_t IndexMask;   // the bits of an index, right-aligned
    uint8_t IndexUsed;   // the bits of a follower symbol: the flag and the index
};

// The decoder's tables for one entry, its window included, released with
// the object.
struct TReduceTables {
    platform::HeapArray<TFollowerSet> FollowerSets;    // FollowerSetCount sets, by preceding symbol
    platform::HeapArray<TSymbolLookup> SymbolLookups;  // the same sets for the bulk road
    TSlidingWindow Window;                             // ReduceWindowSize bytes
};

// Obtains the follower sets and the window. False when memory ran out;
// nothing stays allocated then.
bool AllocReduceTables(TReduceTables& Tables);
// Reads the follower sets, clears the window and decodes symbols until the
// entry's output reaches UncompressedSize (Completed) or its data end
// (DataEnded). Assumes obtained tables and a Method of 2 to 5. Nothing is
// reported: damage shows in the CRC.
TDecodeEnd Unreduce(TEntrySource& Source, TEntrySink& Sink, TReduceTables& Tables, uint16_t Method,
                    int64_t UncompressedSize, const TReporter& Report);
// The width in bits of a follower index for a set of N followers.
uint8_t IndexBits(uint8_t N);
// Fills SymbolLookups from the follower sets read.
void BuildSymbolLookups(TReduceTables& Tables);

}  // namespace tqzip
