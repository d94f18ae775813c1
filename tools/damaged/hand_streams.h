// Compressed data made bit by bit for the damaged-archive fixtures: streams
// that no compressor writes, each reaching one limit of a decoder.
#pragma once

#include "tools/writers/zip_container.h"

namespace damaged {

using writers::Bytes;

// Shrunk codes: 'A', five widenings (14-bit codes from then on), the code
// 9000, which lies past the 8192-entry table, then 'B' and 'C'.
Bytes ShrunkPast13Bits();

// Imploded data (flags 0) whose length and distance descriptions both list
// 80 lengths: 64 of 6 bits, then 16 of 7 bits for the symbols 64 to 79,
// which the trees have no place for. Then three literals 'A' and a match of
// 3 bytes at distance 0.
Bytes ImplodedOverlongDescriptions();

// Reduced data (factor 4, method 5): set 0 announces 63 followers, 0x41 to
// 0x7F, and every other set is empty. Then the symbols: follower 1 ('B'),
// a plain 0x00, follower 40 (past the 32 places of a set), follower 2 ('C').
Bytes ReducedOversizedFollowerSet();
// The follower that the oversized set lists at index 40.
constexpr char OversizedSetFollower40 = 0x41 + 40;

// Imploded data (flags 0) that holds only its two tree descriptions.
Bytes ImplodedTreesOnly();

// Reduced data that holds only its follower sets, all empty.
Bytes ReducedSetsOnly();

}  // namespace damaged
