// Exploding: the entry's tables, the item grammar on the plain road, and
// the turns of the two roads.
#include "unzip/decode/explode.h"

#include <algorithm>

#include "platform/error.h"
#include "unzip/decode/explode_bulk.h"
#include "unzip/decode/linear_road.h"
#include "unzip/decode/plain_road.h"

namespace tqzip {

namespace {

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

// One literal or match on the plain road, every code walked bit by bit.
// False ends the entry: its data end inside the item, or a tree walk cannot
// end. An item that needs bits past the end of the entry's data is not
// output: what a cut entry gives is bounded by its data.
bool DecodeItem(TPlainBits& in, TPlainLinearOutput& out, const TExplodeTables& tables) {
    const int32_t flag = in.Read(1);
    if (flag < 0) return false;
    if (flag != 0) {
        uint16_t literal;
        if (tables.TreeCount == 3) {
            literal = DecodeSymbol(in.Source, tables.LiteralTree, in.Report);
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
    const uint16_t high = DecodeSymbol(in.Source, tables.DistanceTree, in.Report);
    if (high == NoSymbol) return false;
    const uint32_t distance = static_cast<uint32_t>(low) | static_cast<uint32_t>(high) << tables.LowDistanceBits;

    const uint16_t lengthCode = DecodeSymbol(in.Source, tables.LengthTree, in.Report);
    if (lengthCode == NoSymbol) return false;
    uint32_t length = lengthCode;
    if (length == LengthEscape) {
        const int32_t extra = in.Read(8);
        if (extra < 0) return false;
        length += static_cast<uint32_t>(extra);
    }
    length += tables.MinMatchLength;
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
    if (bulk) BuildItemShortcuts(Tables);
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
    const auto inBulk = Tables.TreeCount == 3 ? (Tables.LowDistanceBits == 7 ? ExplodeInBulk<true, 7> : ExplodeInBulk<true, 6>)
                                              : (Tables.LowDistanceBits == 7 ? ExplodeInBulk<false, 7> : ExplodeInBulk<false, 6>);
    // The end test comes between items: a match is copied whole, so the last
    // one may carry the output past UncompressedSize. An entry whose
    // UncompressedSize is 0 decodes no item, so an empty file stays empty.
    while (Sink.BytesOut < UncompressedSize) {
        if (inBulk(Source, Sink, Tables, UncompressedSize)) continue;
        if (Sink.BytesOut >= UncompressedSize) return TDecodeEnd::Completed;
        if (!DecodeItem(in, out, Tables)) return TDecodeEnd::DataEnded;
    }
    return TDecodeEnd::Completed;
}

}  // namespace tqzip
