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
// The window is kept in a ring twice that size: the bulk road's copies store
// whole 32-byte pieces, and the bytes a piece stores past a match's end land
// where nothing within reach of a distance is kept.
constexpr uint16_t ReduceRingSize = 2 * ReduceWindowSize;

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

// The bulk road's form of the follower sets: one table of 2-byte entries,
// indexed by the next 6 bits of the data (a flag and an index of up to 5
// bits) times 256 plus the preceding symbol, and aligned to its size. An
// entry gives the bits the symbol takes (SymbolTakesMask, so that it serves
// as a shift count as it is) and a byte to XOR in (SymbolXorShift). With
// the data shifted left by 8, then right by the bits taken, the low 14 bits
// are the last 8 bits taken and the next 6 above them: a plain symbol (8
// bits after its flag, or 8 bits in a set that is empty) is that low byte
// as it is, a follower is that byte, which holds its flag and index, XORed
// into the follower. The 14 bits are then both the symbol, in their low
// byte, and the index of the next symbol's entry; one bit further up, and
// XORed into the table's address, they are the entry's address. A set of
// more than 32 followers, which only damaged data announce, needs a 6-bit
// index: its entries are LeftToPlainRoad, and the bulk road hands its
// symbols back.
constexpr int SymbolIndexBits = 6;
constexpr uint32_t SymbolIndexShift = 8;
constexpr std::size_t SymbolTableSize = std::size_t{1} << (SymbolIndexBits + SymbolIndexShift);
constexpr uint16_t SymbolTakesMask = 0x003F;
constexpr uint32_t SymbolXorShift = 7;
constexpr uint16_t LeftToPlainRoad = 0x8000;

// The decoder's tables for one entry, its window included, released with
// the object.
struct TReduceTables {
    platform::HeapArray<TFollowerSet> FollowerSets;    // FollowerSetCount sets, by preceding symbol
    platform::HeapArray<uint16_t> SymbolTableBlock;    // 2 * SymbolTableSize entries, which hold SymbolTable
    uint16_t* SymbolTable = nullptr;                   // SymbolTableSize entries: the same sets for the bulk road
    TSlidingWindow Window;                             // ReduceRingSize bytes
    bool SomeSetLeftToPlainRoad = false;               // some entry of SymbolTable is LeftToPlainRoad
};

// Obtains the follower sets, the symbol table and the window. False when
// memory ran out; nothing stays allocated then.
bool AllocReduceTables(TReduceTables& Tables);
// Reads the follower sets, clears the window and decodes symbols until the
// entry's output reaches UncompressedSize (Completed) or its data end
// (DataEnded). Assumes obtained tables and a Method of 2 to 5. Nothing is
// reported: damage shows in the CRC.
TDecodeEnd Unreduce(TEntrySource& Source, TEntrySink& Sink, TReduceTables& Tables, uint16_t Method,
                    int64_t UncompressedSize, const TReporter& Report);
// The width in bits of a follower index for a set of N followers.
uint8_t IndexBits(uint8_t N);
// Fills SymbolTable from the follower sets read.
void BuildSymbolTable(TReduceTables& Tables);

}  // namespace tqzip
