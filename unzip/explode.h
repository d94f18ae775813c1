// Exploding: the decoder of imploded entries (method 6). The entry's data
// begin with two or three code tree descriptions (literal, length, distance)
// and go on with bit-packed items: literals and back-references into a
// sliding window of 4096 or 8192 bytes.
#pragma once

#include <array>
#include <cstdint>

#include "job.h"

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
// The result of DecodeSymbol when the walk cannot reach a symbol: it met an
// empty slot after the data had run out.
constexpr uint16_t NoSymbol = 0xFFFF;

// A decoding shortcut: the symbol whose code the walk from the root reads
// in the first Bits bits of a ShortcutBits-bit pattern (first bit lowest);
// Bits is 0 when the walk meets no symbol within those bits, or meets an
// empty slot.
struct TCodeShortcut {
    uint16_t Symbol;
    uint8_t Bits;
};
constexpr int ShortcutBits = 12;
using TShortcutTable = std::array<TCodeShortcut, 1u << ShortcutBits>;

// The decoder's tables for one entry.
struct TExplodeTables {
    uint8_t TreeCount = 0;                           // 3 with a literal tree, else 2
    uint8_t MinMatchLength = 0;                      // shortest match: equal to TreeCount
    platform::HeapArray<TCodeNode> LiteralTree;      // LiteralRoot + 1 nodes; empty with two trees
    platform::HeapArray<TCodeNode> LengthTree;       // SmallRoot + 1 nodes: the 64 length codes
    platform::HeapArray<TCodeNode> DistanceTree;     // SmallRoot + 1 nodes: the distance's upper six bits
    uint16_t LiteralNextNode = 0;                    // first internal node handed out in LiteralTree
    uint16_t LengthNextNode = 0;                     // first internal node handed out in LengthTree
    uint16_t DistanceNextNode = 0;                   // first internal node handed out in DistanceTree
    platform::HeapArray<TCodeLengthEntry> CodeLengths;  // 256 entries, reused for each tree
    uint8_t CodeLengthCount = 0;                     // entries stored for the tree being read, modulo 256
    TShortcutTable LiteralShortcuts{};               // shortcuts of the three trees, once they are built
    TShortcutTable LengthShortcuts{};
    TShortcutTable DistanceShortcuts{};
};

// Sets the fields that the entry's Flags decide and obtains the tables and
// the window; false, with nothing held, when memory ran out.
bool AllocExplodeTables(TUnzipJob& job, TExplodeTables& tables);
// Releases the trees, the code lengths and the window.
void FreeExplodeTables(TUnzipJob& job, TExplodeTables& tables);
// Reads the trees, clears the window and decodes items until the output is
// complete. Expects the tables of AllocExplodeTables.
void ExplodeData(TUnzipJob& job, TExplodeTables& tables);
// Decodes the items that follow, as many as can be taken in bulk, and stops
// before the first one that cannot (or at the end of the entry's output).
// Each item decoded here gives the bytes, the counts and the reader's state
// that DecodeItem would give.
void DecodeItemsInBulk(TUnzipJob& job, TExplodeTables& tables);
// Reads the two or three tree descriptions and builds the trees.
void ReadTrees(TUnzipJob& job, TExplodeTables& tables);
// Sorts CodeLengths[First..Last] by bit length, then symbol.
void SortCodeLengths(TExplodeTables& tables, int16_t First, int16_t Last);
// Enters one code into a tree whose internal nodes are handed out downward
// from NextNode.
void InsertCode(TUnzipJob& job, TCodeNode* Tree, uint16_t& NextNode, uint16_t Root, uint8_t Symbol,
                uint8_t BitLength, uint16_t Code);
// Fills Table from the tree: the symbols whose codes end within ShortcutBits bits.
void BuildShortcuts(const TCodeNode* Tree, uint16_t Root, TShortcutTable& Table);
// Reads one code from the stream and returns its symbol, or NoSymbol.
uint16_t DecodeSymbol(TUnzipJob& job, const TCodeNode* Tree, uint16_t Root);
