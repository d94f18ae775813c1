// Exploding: the decoder of imploded entries (method 6). The entry's data
// begin with two or three code tree descriptions (literal, length, distance)
// and go on with bit-packed items: literals and back-references into a
// sliding window of 4096 or 8192 bytes.
#pragma once

#include <array>
#include <cstdint>

#include "platform/memory.h"
#include "unzip/decode/decode_end.h"
#include "unzip/decode/entry_sink.h"
#include "unzip/decode/entry_source.h"
#include "unzip/decode/linear_window.h"
#include "unzip/messages/messages.h"
#include "unzip/zip/format.h"

namespace tqzip {

// One node of a code tree. A slot holds EmptySlot, a symbol (a value at or
// below the tree's leaf limit) or the index of another node of the same tree
// (a value above it).
struct TCodeNode {
    uint16_t Child[2];  // followed on a 0 bit, on a 1 bit
};

// The code of one symbol of the tree being read.
struct TCodeLengthEntry {
    uint8_t BitLength;  // 1 to 16
    uint8_t Symbol;     // the symbol's position in the tree description
    uint16_t Code;      // BitLength bits, right-aligned; the top one is read first
};

constexpr uint16_t EmptySlot = 0xFFFF;
// Roots of the trees; the nodes below a root are handed out downward from
// Root - 1, and slot values up to (Root + 1) / 2 - 1 are symbols.
constexpr uint16_t LiteralRoot = 511;  // 512 nodes, symbols 0 to 255
constexpr uint16_t SmallRoot = 127;    // 128 nodes, symbols 0 to 63 (length and distance trees)
// The result of DecodeSymbol when the walk cannot reach a symbol: the
// entry's data ended within the code.
constexpr uint16_t NoSymbol = 0xFFFF;
// The window of each flag setting (flag::ImplodeLargeWindow).
constexpr uint16_t SmallWindowSize = 4096;
constexpr uint16_t LargeWindowSize = 8192;
// A tree description lists at most 256 lengths: the literal tree's.
constexpr int CodeLengthEntries = 256;
// The length code that is followed by 8 raw bits added to it.
constexpr uint16_t LengthEscape = 63;

// A decoding shortcut: the symbol whose code the walk from the root reads
// in the first bits of a ShortcutBits-bit pattern (first bit lowest), and
// how many bits that code has, packed as Symbol | Bits << 8. Where the walk
// is still at an internal node after all the pattern's bits (a longer
// code), LongCodeMark | Node, the node to walk on from; 0 where it meets
// an empty slot.
using TCodeShortcut = uint16_t;
constexpr int ShortcutBits = 12;
using TShortcutTable = std::array<TCodeShortcut, 1u << ShortcutBits>;
constexpr TCodeShortcut LongCodeMark = 0x8000;
inline bool IsLongCode(TCodeShortcut Shortcut) { return (Shortcut & LongCodeMark) != 0; }
inline uint8_t ShortcutSymbol(TCodeShortcut Shortcut) { return static_cast<uint8_t>(Shortcut); }
inline int ShortcutLength(TCodeShortcut Shortcut) { return Shortcut >> 8; }
// The longest code of a tree description.
constexpr int MaxCodeBits = 16;

// Shortcuts of whole items for the bulk road, each with the bits the item
// takes in its low byte, so that they are consumed at once; 0 where the
// tree shortcuts do not reach.
// - A literal of the literal tree, from the bits after the flag:
//   ItemBits | Literal << 8; ItemBits counts the flag and the code.
// - A match, from the bits after the flag and the raw distance bits, when
//   its distance code and the length code after it both end within
//   ShortcutBits bits: ItemBits | (LengthCode + MinMatchLength) << 8 |
//   (HighDistance << LowDistanceBits) + 1 << 16; ItemBits counts the flag,
//   the raw bits, both codes and the 8 bits that follow the length escape.
using TLiteralItemTable = std::array<uint16_t, 1u << ShortcutBits>;
using TMatchItemTable = std::array<uint32_t, 1u << ShortcutBits>;
inline int ItemShortcutBits(uint32_t Item) { return static_cast<int>(Item & 0xFF); }

// One code tree with the shortcuts of its short codes.
struct TCodeTree {
    platform::HeapArray<TCodeNode> Nodes;  // Root + 1 nodes; empty for a literal tree not in use
    uint16_t Root = 0;                     // SmallRoot or LiteralRoot
    uint16_t NextNode = 0;                 // the next internal node handed out, downward
    TShortcutTable Shortcuts;              // set by BuildShortcuts once the tree is read, for the bulk road
};

// The decoder's tables for one entry, its window included, released with
// the object.
struct TExplodeTables {
    uint8_t TreeCount = 0;          // 3 with a literal tree, else 2
    uint8_t MinMatchLength = 0;     // shortest match: equal to TreeCount
    uint8_t LowDistanceBits = 0;    // raw low bits of a distance: 7 with the large window, else 6
    TCodeTree LiteralTree;          // used with three trees
    TCodeTree LengthTree;           // the 64 length codes
    TCodeTree DistanceTree;         // the distance's upper six bits
    TLiteralItemTable LiteralItems;  // set by BuildItemShortcuts, for the bulk road
    TMatchItemTable MatchItems;      // set by BuildItemShortcuts, for the bulk road
    platform::HeapArray<TCodeLengthEntry> CodeLengths;  // CodeLengthEntries entries, reused for each tree
    uint8_t CodeLengthCount = 0;    // entries stored for the tree being read, modulo 256
    TLinearWindow Window;           // 4096 or 8192 bytes, as the flags say
};

// Sets the fields that the entry's Flags decide and obtains the trees and
// the window; false, with nothing held, when memory ran out.
bool AllocExplodeTables(TExplodeTables& Tables, uint16_t Flags);
// Reads the trees, clears the window and decodes items until the output
// reaches UncompressedSize (Completed) or the entry's data end (DataEnded).
// Expects the tables of AllocExplodeTables.
TDecodeEnd Explode(TEntrySource& Source, TEntrySink& Sink, TExplodeTables& Tables, int64_t UncompressedSize,
                   const TReporter& Report);

// Reads the two or three tree descriptions and builds the trees.
void ReadTrees(TEntrySource& Source, TExplodeTables& Tables, const TReporter& Report);
// Sorts CodeLengths[First..Last] by bit length, then symbol.
void SortCodeLengths(TExplodeTables& Tables, int16_t First, int16_t Last);
// Enters one code into a tree whose internal nodes are handed out downward
// from NextNode. False when the code does not fit the tree (the
// description is damaged); the code is then left out or entered through a
// node that lengths of valid data never share.
bool InsertCode(TCodeTree& Tree, uint8_t Symbol, uint8_t BitLength, uint16_t Code);
// Fills the tree's shortcuts: the symbols whose codes end within ShortcutBits bits.
void BuildShortcuts(TCodeTree& Tree);
// Fills the item shortcuts from the trees' shortcuts.
void BuildItemShortcuts(TExplodeTables& Tables);
// Walks on from a LongCodeMark shortcut through the code's further bits,
// Bits holding the code from its first bit on, and returns its symbol and
// sets CodeBits; -1 when the walk meets an empty slot or goes past
// MaxCodeBits.
int32_t WalkLongCode(const TCodeTree& Tree, TCodeShortcut Shortcut, uint64_t Bits, int& CodeBits);
// Reads one code bit by bit and returns its symbol, or NoSymbol.
uint16_t DecodeSymbol(TEntrySource& Source, const TCodeTree& Tree, const TReporter& Report);

}  // namespace tqzip
