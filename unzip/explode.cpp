#include "explode.h"

#include <algorithm>

#include "error.h"
#include "explode_bits.h"
#include "extraction.h"

namespace {

constexpr const char* NoMemoryMessage = "Není dost paměti k rozpnutí ! Překračuji ...";

// General-purpose flag bits that choose the variant.
constexpr uint16_t LargeWindowFlag = 0x0002;  // 8192-byte window, 7 raw low distance bits
constexpr uint16_t LiteralTreeFlag = 0x0004;  // literals coded through a third tree

constexpr uint16_t SmallWindowSize = 4096;
constexpr uint16_t LargeWindowSize = 8192;
constexpr int CodeLengthEntries = 256;
// The length code that is followed by 8 raw bits added to it.
constexpr uint16_t LengthEscape = 63;

platform::HeapArray<TCodeNode> NewTree(uint16_t root) {
    platform::HeapArray<TCodeNode> tree = platform::AllocArray<TCodeNode>(root + 1u);
    std::fill_n(tree.get(), root + 1u, TCodeNode{{EmptySlot, EmptySlot}});
    return tree;
}

// Releases the tables when the entry ends, also by an exception.
class TablesRelease {
public:
    TablesRelease(TUnzipJob& job, TExplodeTables& tables) : job_(job), tables_(tables) {}
    ~TablesRelease() { FreeExplodeTables(job_, tables_); }
    TablesRelease(const TablesRelease&) = delete;
    TablesRelease& operator=(const TablesRelease&) = delete;

private:
    TUnzipJob& job_;
    TExplodeTables& tables_;
};

// DecodeSymbol, by the tree's shortcuts where the bits ahead are known: the
// unread bits of the current byte and, while it lies in the input buffer,
// the next compressed byte. When a shortcut's code lies within those bits,
// its bits are taken with one ReadBits, which reads and loads exactly what
// the walk would (the walk meets no empty slot on such a code, and no bit
// past the end of the data), so the result and the reader's state, events
// included, are the same.
uint16_t DecodeCode(TUnzipJob& job, const TShortcutTable& shortcuts, const TCodeNode* tree, uint16_t root) {
    if (!job.LoadFirstByte) {
        uint32_t ahead = job.BitBuffer;
        int known = job.BitCount;
        if (job.CompressedLeft > 0 && job.InPos <= job.InCount && !job.EndOfArchive) {
            ahead |= static_cast<uint32_t>(job.InBuffer[job.InPos - 1]) << job.BitCount;
            known += 8;
        }
        const TCodeShortcut shortcut = shortcuts[ahead & ((1u << ShortcutBits) - 1)];
        if (shortcut.Bits != 0 && shortcut.Bits <= known) {
            ReadBits(job, shortcut.Bits);
            return shortcut.Symbol;
        }
    }
    return DecodeSymbol(job, tree, root);
}

// Decodes one literal or match; false when a tree walk cannot end, which
// ends the entry.
bool DecodeItem(TUnzipJob& job, TExplodeTables& tables) {
    // A 1 bit, or -1 once the data has run out, marks a literal.
    if ((TakeBits(job, 1) & 0xFF) != 0) {
        int32_t literal;
        if (tables.TreeCount == 3) {
            literal = DecodeCode(job, tables.LiteralShortcuts, tables.LiteralTree.get(), LiteralRoot);
            if (literal == NoSymbol) return false;
        } else {
            literal = ReadBits(job, 8);
        }
        OutputWindowByte(job, static_cast<uint8_t>(literal));
        return true;
    }

    // The raw low bits of the distance come before its tree code.
    const bool largeWindow = job.WindowSize == LargeWindowSize;
    const int32_t low = TakeBits(job, largeWindow ? 7 : 6);
    const uint16_t high = DecodeCode(job, tables.DistanceShortcuts, tables.DistanceTree.get(), SmallRoot);
    if (high == NoSymbol) return false;
    const uint16_t distance = largeWindow ? ((low | (high & 0xFF) << 7) & 0x1FFF) : ((low | (high & 0xFF) << 6) & 0x0FFF);

    const uint16_t lengthCode = DecodeCode(job, tables.LengthShortcuts, tables.LengthTree.get(), SmallRoot);
    if (lengthCode == NoSymbol) return false;
    uint16_t length = lengthCode & 0xFF;
    // A -1 from the exhausted data counts as -1 here, so 63 becomes 62.
    if (length == LengthEscape) length = static_cast<uint16_t>(length + ReadBits(job, 8));
    length = static_cast<uint16_t>(length + tables.MinMatchLength);
    // The distance counts from the byte before the next one.
    CopyFromWindow(job, distance + 1u, length);
    return true;
}

}  // namespace

void Explode(TUnzipJob& job) {
    TExplodeTables tables;
    if (!AllocExplodeTables(job, tables)) {
        ReportError(job, NoMemoryMessage);
        GiveUpEntry(job);
        return;
    }
    TablesRelease release(job, tables);
    ExplodeData(job, tables);
}

bool AllocExplodeTables(TUnzipJob& job, TExplodeTables& tables) {
    job.WindowSize = (job.Header.Flags & LargeWindowFlag) != 0 ? LargeWindowSize : SmallWindowSize;
    tables.TreeCount = (job.Header.Flags & LiteralTreeFlag) != 0 ? 3 : 2;
    tables.MinMatchLength = tables.TreeCount;
    try {
        tables.LengthTree = NewTree(SmallRoot);
        tables.DistanceTree = NewTree(SmallRoot);
        tables.LengthNextNode = SmallRoot - 1;
        tables.DistanceNextNode = SmallRoot - 1;
        tables.LiteralTree.reset();
        if (tables.TreeCount == 3) {
            tables.LiteralTree = NewTree(LiteralRoot);
            tables.LiteralNextNode = LiteralRoot - 1;
        }
        // The window's contents are set by ClearWindow once the trees are read.
        job.Window = platform::AllocArray<uint8_t>(job.WindowSize);
        tables.CodeLengths = platform::AllocArray<TCodeLengthEntry>(CodeLengthEntries);
    } catch (const platform::EOutOfMemory&) {
        FreeExplodeTables(job, tables);
        return false;
    }
    return true;
}

void FreeExplodeTables(TUnzipJob& job, TExplodeTables& tables) {
    tables.LiteralTree.reset();
    tables.LengthTree.reset();
    tables.DistanceTree.reset();
    tables.CodeLengths.reset();
    job.Window.reset();
}

void ExplodeData(TUnzipJob& job, TExplodeTables& tables) {
    ReadTrees(job, tables);
    if (tables.TreeCount == 3) BuildShortcuts(tables.LiteralTree.get(), LiteralRoot, tables.LiteralShortcuts);
    BuildShortcuts(tables.LengthTree.get(), SmallRoot, tables.LengthShortcuts);
    BuildShortcuts(tables.DistanceTree.get(), SmallRoot, tables.DistanceShortcuts);
    ClearWindow(job);
    // The end test comes between items: a match is copied whole, so the last
    // one may carry the output past UncompressedSize. An entry whose
    // UncompressedSize is 0 decodes no item, so an empty file stays empty.
    while (job.BytesOut < job.Header.UncompressedSize) {
        DecodeItemsInBulk(job, tables);
        if (job.BytesOut >= job.Header.UncompressedSize) return;
        if (!DecodeItem(job, tables)) return;
    }
}
