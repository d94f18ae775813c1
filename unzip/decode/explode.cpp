// Exploding: the entry's tables and the item grammar, run on both roads.
#include "unzip/decode/explode.h"

#include <algorithm>

#include "platform/error.h"
#include "unzip/decode/linear_road.h"
#include "unzip/decode/plain_road.h"

namespace tqzip {

namespace {

// The longest item: a flag bit, 7 raw distance bits, two 16-bit codes and
// the 8 raw bits that follow the length escape.
constexpr int MaxItemBits = 1 + 7 + 16 + 16 + 8;
constexpr uint32_t ShortcutMask = (1u << ShortcutBits) - 1;

platform::HeapArray<TCodeNode> NewTreeNodes(uint16_t root) {
    platform::HeapArray<TCodeNode> nodes = platform::AllocArray<TCodeNode>(root + 1u);
    std::fill_n(nodes.get(), root + 1u, TCodeNode{{EmptySlot, EmptySlot}});
    return nodes;
}

void NewTree(TCodeTree& tree, uint16_t root) {
    tree.Nodes = NewTreeNodes(root);
    tree.Root = root;
    tree.NextNode = static_cast<uint16_t>(root - 1);
}

// What the item grammar needs of the tables, with each tree in the form its
// road reads it: held in locals, so that no output byte can alias it.
template <class Tree>
struct TItemTables {
    bool LiteralTree;          // literals come through the literal tree, not as 8 raw bits
    uint8_t LowDistanceBits;   // raw low bits of a distance
    uint8_t MinMatchLength;    // added to every length code
    const Tree* Literal;
    const Tree* Length;
    const Tree* Distance;
};

template <class Tree>
TItemTables<Tree> ItemTables(const TExplodeTables& tables, const Tree* literal, const Tree* length,
                             const Tree* distance) {
    return {tables.TreeCount == 3, tables.LowDistanceBits, tables.MinMatchLength, literal, length, distance};
}

// A tree's symbol on the plain road: the walk, bit by bit.
uint16_t ReadTreeSymbol(TPlainBits& in, const TCodeTree* tree) { return DecodeSymbol(in.Source, *tree, in.Report); }

// On the bulk road: the shortcut of the next bits; a code longer than the
// shortcuts (or one that meets an empty slot) hands the item back.
[[gnu::always_inline]] inline uint16_t ReadTreeSymbol(TBulkBits& in, const TShortcutTable* shortcuts) {
    const TCodeShortcut shortcut = (*shortcuts)[in.Bits & ShortcutMask];
    if (shortcut.Bits == 0) return NoSymbol;
    in.Consume(shortcut.Bits);
    return shortcut.Symbol;
}

// One literal or match. False ends the entry on the plain road (its data
// end inside the item, or a tree walk cannot end) and hands the item back
// on the bulk road. An item that needs bits past the end of the entry's
// data is not output: what a cut entry gives is bounded by its data.
template <ItemBits Bits, WindowOutput Output, class Tree>
[[gnu::always_inline]] inline bool DecodeItem(Bits& in, Output& out, const TItemTables<Tree>& tables) {
    const int32_t flag = in.Read(1);
    if (flag < 0) return false;
    if (flag != 0) {
        uint16_t literal;
        if (tables.LiteralTree) {
            literal = ReadTreeSymbol(in, tables.Literal);
            if (literal == NoSymbol) return false;
        } else {
            const int32_t raw = in.Read(8);
            if (raw < 0) return false;
            literal = static_cast<uint16_t>(raw);
        }
        out.PutWindow(static_cast<uint8_t>(literal));
        return true;
    }

    // The raw low bits of the distance come before its tree code.
    const int32_t low = in.Read(tables.LowDistanceBits);
    if (low < 0) return false;
    const uint16_t high = ReadTreeSymbol(in, tables.Distance);
    if (high == NoSymbol) return false;
    const uint32_t distance = static_cast<uint32_t>(low) | static_cast<uint32_t>(high) << tables.LowDistanceBits;

    const uint16_t lengthCode = ReadTreeSymbol(in, tables.Length);
    if (lengthCode == NoSymbol) return false;
    uint32_t length = lengthCode;
    if (length == LengthEscape) {
        const int32_t extra = in.Read(8);
        if (extra < 0) return false;
        length += static_cast<uint32_t>(extra);
    }
    length += tables.MinMatchLength;
    if (!out.Fits(length)) return false;
    // The distance counts from the byte before the next one.
    out.Copy(distance + 1u, length);
    return true;
}

}  // namespace

bool AllocExplodeTables(TExplodeTables& Tables, uint16_t Flags) {
    const bool largeWindow = (Flags & flag::ImplodeLargeWindow) != 0;
    Tables.TreeCount = (Flags & flag::ImplodeLiteralTree) != 0 ? 3 : 2;
    Tables.MinMatchLength = Tables.TreeCount;
    Tables.LowDistanceBits = largeWindow ? 7 : 6;
    try {
        NewTree(Tables.LengthTree, SmallRoot);
        NewTree(Tables.DistanceTree, SmallRoot);
        if (Tables.TreeCount == 3) NewTree(Tables.LiteralTree, LiteralRoot);
        Tables.CodeLengths = platform::AllocArray<TCodeLengthEntry>(CodeLengthEntries);
        // The window's contents are set by ClearLinearWindow once the trees are read.
        AllocLinearWindow(Tables.Window, largeWindow ? LargeWindowSize : SmallWindowSize);
    } catch (const platform::EOutOfMemory&) {
        Tables.LiteralTree.Nodes.reset();
        Tables.LengthTree.Nodes.reset();
        Tables.DistanceTree.Nodes.reset();
        Tables.CodeLengths.reset();
        return false;
    }
    return true;
}

TDecodeEnd Explode(TEntrySource& Source, TEntrySink& Sink, TExplodeTables& Tables, int64_t UncompressedSize,
                   const TReporter& Report) {
    ReadTrees(Source, Tables, Report);
    // Only the bulk road reads the shortcuts, and it never runs while an
    // event waits for every byte.
    const bool bulk = Source.Progress == nullptr;
    if (bulk && Tables.TreeCount == 3) BuildShortcuts(Tables.LiteralTree);
    if (bulk) BuildShortcuts(Tables.LengthTree);
    if (bulk) BuildShortcuts(Tables.DistanceTree);
    ClearLinearWindow(Tables.Window);
    // A damaged stream can meet an empty slot of a tree at every other bit:
    // the first is reported for the entry, not every one (each message may
    // be a box the user must close).
    bool badCodeReported = false;
    const TReporter reportOnce = [&](const TMessage& message) {
        if (message.Id == TMessageId::ImplodeBadCode) {
            if (badCodeReported) return;
            badCodeReported = true;
        }
        Report(message);
    };
    TPlainBits in{Source, reportOnce};
    TPlainLinearOutput out{Sink, Tables.Window};
    const TItemTables<TCodeTree> trees = ItemTables(Tables, &Tables.LiteralTree, &Tables.LengthTree, &Tables.DistanceTree);
    const TItemTables<TShortcutTable> shortcuts = ItemTables(Tables, &Tables.LiteralTree.Shortcuts,
                                                             &Tables.LengthTree.Shortcuts, &Tables.DistanceTree.Shortcuts);
    // The end test comes between items: a match is copied whole, so the last
    // one may carry the output past UncompressedSize. An entry whose
    // UncompressedSize is 0 decodes no item, so an empty file stays empty.
    while (Sink.BytesOut < UncompressedSize) {
        DecodeLinearInBulk(Source, Sink, Tables.Window, MaxItemBits, UncompressedSize,
                           [&](TBulkBits& bits, TLinearBulkOutput& output) { return DecodeItem(bits, output, shortcuts); });
        if (Sink.BytesOut >= UncompressedSize) return TDecodeEnd::Completed;
        if (!DecodeItem(in, out, trees)) return TDecodeEnd::DataEnded;
    }
    return TDecodeEnd::Completed;
}

}  // namespace tqzip
