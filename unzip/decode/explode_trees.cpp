// The code trees of exploding: their descriptions at the head of the data,
// the code construction, the shortcuts, and the walk that decodes one
// symbol bit by bit.
#include <algorithm>
#include <cstring>

#include "unzip/decode/explode.h"

namespace tqzip {

namespace {

// What NextNode reads as once node 0 has been handed out: the tree has no
// node left.
constexpr uint16_t NoNodeLeft = 0xFFFF;
// A description byte read after the data have run out (-1): sixteen symbols
// of sixteen bits.
constexpr uint8_t ExhaustedRun = 0xFF;
constexpr int SymbolsPerExhaustedRun = 16;

uint16_t LeafLimit(uint16_t root) { return static_cast<uint16_t>((root + 1) / 2 - 1); }

void StoreCodeLength(TExplodeTables& tables, uint8_t bitLength) {
    tables.CodeLengths[tables.CodeLengthCount] = {bitLength, tables.CodeLengthCount, 0};
    ++tables.CodeLengthCount;  // wraps: entries past the 256th overwrite the table from its start
}

void StoreRun(TExplodeTables& tables, uint8_t descriptionByte) {
    const uint8_t bitLength = static_cast<uint8_t>((descriptionByte & 15) + 1);
    const int repeats = (descriptionByte >> 4) + 1;
    for (int k = 0; k < repeats; ++k) StoreCodeLength(tables, bitLength);
}

// Reads a description into CodeLengths and returns how many entries it
// filled: the count modulo 256, where 0 stands for 256.
int ReadCodeLengths(TEntrySource& source, TExplodeTables& tables) {
    tables.CodeLengthCount = 0;
    // 1 to 256 runs; a count byte missing at the end of the data (-1) gives
    // 0 in 16 bits, which stands for 65536 runs.
    const uint16_t countField = static_cast<uint16_t>(ReadBits(source, 8) + 1);
    const uint32_t runs = countField == 0 ? 65536u : countField;
    for (uint32_t run = 0; run < runs; ++run) {
        const int32_t value = ReadBits(source, 8);
        if (value >= 0) {
            StoreRun(tables, static_cast<uint8_t>(value));
            continue;
        }
        // The data have run out, and every later read gives -1 too: each of
        // the runs left is sixteen 16-bit lengths. Once they have gone round
        // the table, further runs only move the count on, so that part is
        // counted instead of written.
        const uint32_t entries = (runs - run) * SymbolsPerExhaustedRun;
        const uint32_t written = std::min<uint32_t>(entries, CodeLengthEntries);
        for (uint32_t k = 0; k < written; ++k) StoreCodeLength(tables, static_cast<uint8_t>((ExhaustedRun & 15) + 1));
        tables.CodeLengthCount = static_cast<uint8_t>(tables.CodeLengthCount + (entries - written));
        break;
    }
    return tables.CodeLengthCount == 0 ? CodeLengthEntries : tables.CodeLengthCount;
}

// Reads one description and enters its codes: the longest length, and
// within a length the highest symbol, gets the all-zero code, and each
// further code counts up from there by the step of its length.
void ReadTree(TEntrySource& source, TExplodeTables& tables, TCodeTree& tree, const TReporter& report) {
    const int n = ReadCodeLengths(source, tables);
    SortCodeLengths(tables, 0, static_cast<int16_t>(n - 1));
    uint16_t code = 0;
    uint16_t increment = 0;
    uint8_t lastLength = 0;
    bool damaged = false;
    for (int i = n - 1; i >= 0; --i) {
        TCodeLengthEntry& entry = tables.CodeLengths[i];
        code = static_cast<uint16_t>(code + increment);
        if (entry.BitLength != lastLength) {
            lastLength = entry.BitLength;
            increment = static_cast<uint16_t>(1u << (16 - entry.BitLength));
        }
        entry.Code = static_cast<uint16_t>(code >> (16 - entry.BitLength));
        if (!InsertCode(tree, entry.Symbol, entry.BitLength, entry.Code)) damaged = true;
    }
    // One message for the tree, however many of its codes did not fit: a
    // cut or garbled description can refuse hundreds of them.
    if (damaged) report({TMessageId::ImplodeBadTree});
}

bool Greater(const TCodeLengthEntry& a, const TCodeLengthEntry& b) {
    return a.BitLength > b.BitLength || (a.BitLength == b.BitLength && a.Symbol > b.Symbol);
}

// Fills the patterns whose first Depth bits are Prefix, walking on from Node.
void FillShortcuts(TCodeTree& tree, uint16_t leafLimit, uint16_t node, int depth, unsigned prefix) {
    for (unsigned bit = 0; bit < 2; ++bit) {
        const uint16_t next = tree.Nodes[node].Child[bit];
        const unsigned pattern = prefix | bit << depth;
        if (next == EmptySlot) continue;
        if (next <= leafLimit) {
            for (unsigned high = 0; high < (1u << ShortcutBits) >> (depth + 1); ++high)
                tree.Shortcuts[pattern | high << (depth + 1)] = static_cast<TCodeShortcut>(next | (depth + 1) << 8);
        } else if (depth + 1 < ShortcutBits) {
            FillShortcuts(tree, leafLimit, next, depth + 1, pattern);
        } else {
            tree.Shortcuts[pattern] = static_cast<TCodeShortcut>(LongCodeMark | next);
        }
    }
}

}  // namespace

void ReadTrees(TEntrySource& Source, TExplodeTables& Tables, const TReporter& Report) {
    if (Tables.TreeCount == 3) ReadTree(Source, Tables, Tables.LiteralTree, Report);
    ReadTree(Source, Tables, Tables.LengthTree, Report);
    ReadTree(Source, Tables, Tables.DistanceTree, Report);
}

void SortCodeLengths(TExplodeTables& Tables, int16_t First, int16_t Last) {
    // No two entries share a symbol, so the order is total: any sort gives it.
    // Codes are set only after sorting.
    if (Last <= First) return;
    TCodeLengthEntry* entries = Tables.CodeLengths.get();
    std::sort(entries + First, entries + Last + 1,
              [](const TCodeLengthEntry& a, const TCodeLengthEntry& b) { return Greater(b, a); });
}

// Over-subscribed lengths can hand out internal nodes at or below the leaf
// limit; the walk counts as damage there and goes on, since those nodes are
// still inside the tree. Two cases would leave the tree, and both leave the
// symbol out, as a symbol whose slot is taken:
// - a symbol above the leaf limit (a length or distance description that
//   lists more than 64 lengths) would read as a node index, possibly beyond
//   the tree;
// - a walk that needs a node after node 0 has been handed out.
// So every slot holds an empty mark, a symbol or a node inside the tree.
bool InsertCode(TCodeTree& Tree, uint8_t Symbol, uint8_t BitLength, uint16_t Code) {
    const uint16_t leafLimit = LeafLimit(Tree.Root);
    if (Symbol > leafLimit) return false;
    bool sound = true;
    uint16_t node = Tree.Root;
    for (int k = BitLength - 1; k >= 1; --k) {
        if (node <= leafLimit) sound = false;
        uint16_t& slot = Tree.Nodes[node].Child[(Code >> k) & 1];
        if (slot == EmptySlot) {
            if (Tree.NextNode == NoNodeLeft) return false;
            slot = Tree.NextNode--;
        }
        node = slot;
    }
    uint16_t& slot = Tree.Nodes[node].Child[Code & 1];
    if (slot != EmptySlot) return false;
    slot = Symbol;
    return sound;
}

void BuildShortcuts(TCodeTree& Tree) {
    std::memset(Tree.Shortcuts.data(), 0, sizeof Tree.Shortcuts);
    FillShortcuts(Tree, LeafLimit(Tree.Root), Tree.Root, 0, 0);
}

void BuildItemShortcuts(TExplodeTables& Tables) {
    constexpr unsigned patterns = 1u << ShortcutBits;
    if (Tables.TreeCount == 3) {
        for (unsigned pattern = 0; pattern < patterns; ++pattern) {
            const TCodeShortcut literal = Tables.LiteralTree.Shortcuts[pattern];
            Tables.LiteralItems[pattern] = literal == 0 || IsLongCode(literal)
                                               ? 0
                                               : static_cast<uint16_t>((1 + ShortcutLength(literal)) | ShortcutSymbol(literal) << 8);
        }
    }
    for (unsigned pattern = 0; pattern < patterns; ++pattern) {
        const TCodeShortcut distance = Tables.DistanceTree.Shortcuts[pattern];
        const int distanceBits = IsLongCode(distance) ? ShortcutBits : ShortcutLength(distance);
        // The length code's shortcut, from the bits the distance code leaves:
        // it holds only when that code ends within them.
        const TCodeShortcut length = Tables.LengthTree.Shortcuts[pattern >> distanceBits];
        const int codeBits = distanceBits + ShortcutLength(length);
        if (distance == 0 || IsLongCode(distance) || length == 0 || IsLongCode(length) || codeBits > ShortcutBits) {
            Tables.MatchItems[pattern] = 0;
            continue;
        }
        const int escapeBits = ShortcutSymbol(length) == LengthEscape ? 8 : 0;
        const uint32_t itemBits = 1u + Tables.LowDistanceBits + static_cast<uint32_t>(codeBits + escapeBits);
        const uint32_t back = (static_cast<uint32_t>(ShortcutSymbol(distance)) << Tables.LowDistanceBits) + 1u;
        Tables.MatchItems[pattern] =
            itemBits | static_cast<uint32_t>(ShortcutSymbol(length) + Tables.MinMatchLength) << 8 | back << 16;
    }
}

int32_t WalkLongCode(const TCodeTree& Tree, TCodeShortcut Shortcut, uint64_t Bits, int& CodeBits) {
    const uint16_t leafLimit = LeafLimit(Tree.Root);
    uint16_t node = static_cast<uint16_t>(Shortcut & ~LongCodeMark);
    for (int depth = ShortcutBits; depth < MaxCodeBits; ++depth) {
        const uint16_t next = Tree.Nodes[node].Child[(Bits >> depth) & 1];
        if (next == EmptySlot) return -1;
        if (next <= leafLimit) {
            CodeBits = depth + 1;
            return next;
        }
        node = next;
    }
    return -1;
}

// Internal nodes above the leaf limit only ever point to lower nodes, so the
// walk goes down with every step that does not read a bit. An empty slot is
// reported and the next bit read at the same node. The walk ends with
// NoSymbol, which ends the entry, when the entry's data end.
uint16_t DecodeSymbol(TEntrySource& Source, const TCodeTree& Tree, const TReporter& Report) {
    const uint16_t leafLimit = LeafLimit(Tree.Root);
    uint16_t node = Tree.Root;
    while (node > leafLimit) {
        const int32_t bit = ReadBits(Source, 1);
        if (bit < 0) return NoSymbol;
        const uint16_t next = Tree.Nodes[node].Child[bit];
        if (next != EmptySlot) {
            node = next;
            continue;
        }
        Report({TMessageId::ImplodeBadCode});
    }
    return node;
}

}  // namespace tqzip
