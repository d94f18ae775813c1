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

#include "entry_sink.h"
#include "entry_source.h"
#include "format.h"
#include "memory.h"
#include "messages.h"

namespace tqzip {

// The escape byte of the second layer: 144 followed by 0 is a literal 144,
// followed by anything else it starts a match.
constexpr uint8_t EscapeByte = 0x90;
// A follower set holds at most 32 followers (a 5-bit index).
constexpr int MaxFollowers = 32;
// One follower set for each value of the preceding symbol.
constexpr int FollowerSetCount = 256;
// Every reduced entry uses a 4096-byte window, whatever its factor; the
// factor limits the distance to 512, 1024, 2048 or 4096.
constexpr uint16_t ReduceWindowSize = 4096;
// A match copies its length field plus this many bytes.
constexpr uint16_t MinMatchLength = 3;

// Indexed by Method (2 to 5): the low bits of the byte after the escape that
// hold the match length. The same value, when the length bits are all ones,
// announces an extra length byte. The bits above the mask are the high part
// of the distance.
constexpr std::array<uint8_t, 6> LengthMask = {0, 0, 0x7F, 0x3F, 0x1F, 0x0F};

// The states of the escape state machine.
enum ExpandStates : uint8_t {
    Plain = 0,             // symbols are output as they come
    AfterEscape = 1,       // the escape byte came: a literal 144 or a match follows
    ExtraLength = 2,       // the next symbol is added to the match length
    MatchDistanceLow = 3,  // the next symbol is the low byte of the distance
};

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

// The decoder's tables for one entry, released with the object; the window
// lives in the sink.
struct TReduceTables {
    platform::HeapArray<TFollowerSet> FollowerSets;    // FollowerSetCount sets, by preceding symbol
    platform::HeapArray<TSymbolLookup> SymbolLookups;  // the same sets for the bulk road
};

// The escape state machine's state, which runs from symbol to symbol.
struct TExpansion {
    uint8_t ExpandState = Plain;  // one of ExpandStates
    uint8_t MatchByte = 0;        // the symbol after the escape: length bits and high distance bits
    uint16_t MatchLength = 0;     // length field of the pending match; MinMatchLength more bytes are copied
    uint8_t LengthMask = 0;       // LengthMask of the entry's method
    uint8_t DistanceShift = 0;    // MatchByte shifted right by this gives the distance's high byte
};

// Obtains the follower sets and the window. False when memory ran out;
// nothing stays allocated then.
bool AllocReduceTables(TEntrySink& Sink, TReduceTables& Tables);
// Reads the follower sets, clears the window and decodes symbols until the
// entry's output reaches UncompressedSize or its data end. Assumes obtained
// tables and a Method of 2 to 5. Nothing is reported: damage shows in the
// CRC.
void Unreduce(TEntrySource& Source, TEntrySink& Sink, TReduceTables& Tables, const TLocalHeader& Header,
              const TReporter& Report);
// The width in bits of a follower index for a set of N followers.
uint8_t IndexBits(uint8_t N);
// Fills SymbolLookups from the follower sets read.
void BuildSymbolLookups(TReduceTables& Tables);

}  // namespace tqzip
