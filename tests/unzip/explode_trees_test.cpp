// The code trees of exploding, built from their descriptions and walked
// bit by bit, on compressed data in memory.
#include <gtest/gtest.h>

#include "tests/unzip/explode_streams.h"
#include "tests/unzip/memory_entry.h"
#include "unzip/decode/explode.h"

namespace {

using namespace explode_testing;
using namespace tqzip;
using testing_support::MemoryEntry;

constexpr const char* BadTree = "Chybný dekódovací strom !";

// The tables of a two-tree entry (or three with Flags 4) whose data are Data,
// after ReadTrees.
struct TreesRead {
    TreesRead(const std::vector<uint8_t>& data, uint16_t flags) : Memory(data) {
        EXPECT_TRUE(AllocExplodeTables(Tables, flags));
        ReadTrees(Memory.Source, Tables, Memory.Report);
    }
    uint16_t Decode(const TCodeTree& tree) { return DecodeSymbol(Memory.Source, tree, Memory.Report); }
    MemoryEntry Memory;
    TExplodeTables Tables;
};

bool SlotsAre(const TCodeNode& node, uint16_t zero, uint16_t one) {
    return node.Child[0] == zero && node.Child[1] == one;
}

TEST(ExplodeTrees, WorkedExampleBuildsTheDocumentedTree) {
    // Lengths 3, 3, 2, 1 for symbols 0 to 3; a one-symbol distance tree; then
    // the stream bits 0, 1.
    TreesRead r(BitStream().Append({0x02, 0x12, 0x01, 0x00}).Append({0x00, 0x00}).Code(0b01, 2).Data(), 0);
    const TCodeNode* tree = r.Tables.LengthTree.Nodes.get();
    EXPECT_TRUE(SlotsAre(tree[127], 126, 3));
    EXPECT_TRUE(SlotsAre(tree[126], 125, 2));
    EXPECT_TRUE(SlotsAre(tree[125], 1, 0));
    EXPECT_TRUE(SlotsAre(tree[124], EmptySlot, EmptySlot));
    EXPECT_EQ(r.Decode(r.Tables.LengthTree), 2);
    EXPECT_TRUE(r.Memory.Messages.empty());
}

// Trees of equal lengths are coded whole: symbol s of N gets the code
// N - 1 - s, so symbol 0 is all ones and the last symbol all zeros.
TEST(ExplodeTrees, SixBitLengthTreeCodesEverySymbol) {
    BitStream s;
    s.Append(SixBitTree()).Append(SixBitTree());
    for (uint32_t symbol = 0; symbol < 64; ++symbol) s.Code(63 - symbol, 6);
    TreesRead r(s.Data(), 0);
    for (uint16_t symbol = 0; symbol < 64; ++symbol) EXPECT_EQ(r.Decode(r.Tables.LengthTree), symbol);
    EXPECT_TRUE(r.Memory.Messages.empty());
}

TEST(ExplodeTrees, EightBitLiteralTreeCodesEveryByte) {
    BitStream s;
    s.Append(EightBitLiteralTree()).Append(SixBitTree()).Append(SixBitTree());
    for (uint32_t literal = 0; literal < 256; ++literal) s.Code(255 - literal, 8);
    TreesRead r(s.Data(), 4);
    for (uint16_t literal = 0; literal < 256; ++literal)
        EXPECT_EQ(r.Decode(r.Tables.LiteralTree), literal);
    EXPECT_TRUE(r.Memory.Messages.empty());
}

TEST(ExplodeTrees, DuplicatedCodeLeavesTheLaterSymbolOut) {
    // Three 1-bit lengths: symbol 2 gets 0, symbol 1 gets 1, and symbol 0
    // comes round to 0 again.
    TreesRead r(BitStream().Append({0x01, 0x10, 0x00}).Append({0x00, 0x00}).Data(), 0);
    EXPECT_EQ(r.Memory.Messages, std::vector<std::string>{BadTree});
    EXPECT_TRUE(SlotsAre(r.Tables.LengthTree.Nodes[127], 2, 1));
}

// More than 64 lengths in a length tree: the symbols above 63 cannot be
// leaves of a 128-node tree and are left out; the others keep their codes.
TEST(ExplodeTrees, SurplusSymbolsOfALengthTreeAreLeftOut) {
    // Symbols 0 to 62 with 6 bits, 63 and 64 with 7: symbol 64 would get the
    // all-zero code, symbol 63 gets 0000001, symbol 62 000001, symbol 0 111111.
    BitStream s;
    s.Append({0x04, 0xF5, 0xF5, 0xF5, 0xE5, 0x16}).Append({0x00, 0x00});
    s.Code(0b111111, 6).Code(0b000001, 6).Code(0b0000001, 7);
    TreesRead r(s.Data(), 0);
    EXPECT_EQ(r.Memory.Messages, std::vector<std::string>{BadTree});
    EXPECT_EQ(r.Decode(r.Tables.LengthTree), 0);
    EXPECT_EQ(r.Decode(r.Tables.LengthTree), 62);
    EXPECT_EQ(r.Decode(r.Tables.LengthTree), 63);
}

// Codes whose walks pass through nodes of the leaf range make a bad tree,
// reported once, whether it is the length or the distance tree, and a sound
// tree beside it is not reported. 64 codes of 16 bits go far below the leaf
// limit; lengths 6 (symbols 0 to 5) and 7 (the rest) leave gaps, and their
// walks pass through the node at the limit itself and none below it.
TEST(ExplodeTrees, CodesWalkedThroughTheLeafRangeMakeABadTree) {
    const std::vector<std::pair<std::string, std::vector<uint8_t>>> descriptions = {
        {"16 bits", {0x03, 0xFF, 0xFF, 0xFF, 0xFF}}, {"6 and 7 bits", {0x04, 0x55, 0xF6, 0xF6, 0xF6, 0x96}}};
    for (const auto& [name, bad] : descriptions) {
        for (const bool lengthTreeBad : {true, false}) {
            SCOPED_TRACE(name + (lengthTreeBad ? ", length tree" : ", distance tree"));
            BitStream s;
            s.Append(lengthTreeBad ? bad : SixBitTree()).Append(lengthTreeBad ? SixBitTree() : bad);
            TreesRead r(s.Data(), 0);
            EXPECT_EQ(r.Memory.Messages, std::vector<std::string>{BadTree});
        }
    }
}

TEST(ExplodeTrees, WalkThatRunsOutOfNodesLeavesTheSymbolOut) {
    TCodeTree codeTree;
    codeTree.Nodes = platform::AllocArray<TCodeNode>(SmallRoot + 1);
    std::fill_n(codeTree.Nodes.get(), SmallRoot + 1, TCodeNode{{EmptySlot, EmptySlot}});
    codeTree.Root = SmallRoot;
    // Only nodes 1 and 0 are left, both in the leaf range: a 4-bit code is
    // walked through them and then has nowhere to go.
    codeTree.NextNode = 1;
    EXPECT_FALSE(InsertCode(codeTree, 5, 4, 0));
    const TCodeNode* tree = codeTree.Nodes.get();
    EXPECT_TRUE(SlotsAre(tree[127], 1, EmptySlot));
    EXPECT_TRUE(SlotsAre(tree[1], 0, EmptySlot));
    EXPECT_TRUE(SlotsAre(tree[0], EmptySlot, EmptySlot));
}

}  // namespace
