// Reduced entries (methods 2 to 5) made by hand, symbol by symbol, through
// the whole extractor.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <utility>

#include "platform/memory.h"
#include "tests/support/test_support.h"
#include "tools/writers/legacy_methods.h"

namespace {

using namespace testing_support;
using writers::Crc32Of;

constexpr uint8_t Esc = 0x90;

// Bits least significant first, the way the decoder takes them.
class BitPacker {
public:
    void Put(uint32_t value, int width) {
        for (int k = 0; k < width; ++k, ++used_) {
            if (used_ % 8 == 0) bytes_.push_back(0);
            if (value >> k & 1) bytes_.back() = static_cast<uint8_t>(bytes_.back() | 1 << (used_ % 8));
        }
    }
    const Bytes& Data() const { return bytes_; }

private:
    Bytes bytes_;
    int used_ = 0;
};

// The head of the data: the follower sets from set 255 down to set 0, each a
// 6-bit count and its 8-bit followers. Sets not named are empty.
BitPacker FollowerSets(const std::map<int, Bytes>& sets) {
    BitPacker bits;
    for (int s = 255; s >= 0; --s) {
        const auto found = sets.find(s);
        const Bytes followers = found == sets.end() ? Bytes{} : found->second;
        bits.Put(static_cast<uint32_t>(followers.size()), 6);
        for (uint8_t f : followers) bits.Put(f, 8);
    }
    return bits;
}

// With every set empty (256 counts of 6 bits: 192 zero bytes) each symbol is
// 8 plain bits, without a flag: one byte of the data.
Bytes PlainSymbols(const Bytes& symbols) {
    Bytes data(192, 0);
    data.insert(data.end(), symbols.begin(), symbols.end());
    return data;
}

// N bytes without the escape byte and without a short period, so that a
// copy from a wrong distance shows.
Bytes Varied(std::size_t n) {
    Bytes b(n);
    for (std::size_t i = 0; i < n; ++i) {
        b[i] = static_cast<uint8_t>((i * 31 + 7) % 251);
        if (b[i] == Esc) b[i] = 1;
    }
    return b;
}

Bytes Join(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Bytes Slice(const Bytes& b, std::size_t from, std::size_t n) {
    return Bytes(b.begin() + static_cast<std::ptrdiff_t>(from), b.begin() + static_cast<std::ptrdiff_t>(from + n));
}

std::string Hex(uint32_t v) {
    char text[16];
    std::snprintf(text, sizeof text, "%08Xh", v);
    return text;
}

struct SymbolCase {
    std::string Name;
    uint16_t Method;
    Bytes Data;  // the compressed data
    uint32_t UncompressedSize;
    Bytes Expected;
};

void PrintTo(const SymbolCase& c, std::ostream* os) { *os << c.Name; }

class UnreduceCases : public ::testing::TestWithParam<SymbolCase> {};

TEST_P(UnreduceCases, DecodesToTheExpectedBytes) {
    const SymbolCase& c = GetParam();
    TempDir dir;
    const EntryRun run = RunEntry(c.Method, 0, c.Data, c.UncompressedSize, Crc32Of(c.Expected));
    EXPECT_TRUE(run.Completed);
    EXPECT_TRUE(run.Messages.empty()) << run.Messages.front();
    EXPECT_EQ(run.Output, c.Expected);
}

std::vector<SymbolCase> PlainSymbolCases() {
    const Bytes p1000 = Varied(1000);
    const Bytes p4096 = Varied(4096);
    const Bytes p600 = Varied(600);
    const Bytes p300 = Varied(300);
    const Bytes p4200 = Varied(4200);
    return {
        {"AllCountsZeroMeansEightPlainBitsPerSymbol", 5, PlainSymbols(BytesOf("abc")), 3, BytesOf("abc")},
        {"EscapeThenZeroIsOneLiteral144", 2, PlainSymbols({'x', Esc, 0, 'y'}), 3, {'x', Esc, 'y'}},
        // 0xC5 & 0x3F = 5: 8 bytes; (0xC5 >> 6) * 256 + 0x10 + 1 = 785 back.
        {"Method3LengthAndHighDistanceBits", 3, PlainSymbols(Join(p1000, {Esc, 0xC5, 0x10})), 1008,
         Join(p1000, Slice(p1000, 1000 - 785, 8))},
        // 0x7F is the length mask of method 2: 127 + 5 = 132, 135 bytes at distance 1.
        {"ExtraLengthByteRepeatsTheLastByte", 2, PlainSymbols({'z', Esc, 0x7F, 0x05, 0x00}), 136, Bytes(136, 'z')},
        // 144, 144 is a match: length 0x90 & 0x7F = 16, distance 256 + 43 + 1.
        {"EscapeTwiceIsAMatch", 2, PlainSymbols(Join(p300, {Esc, Esc, 43})), 319, Join(p300, Slice(p300, 0, 19))},
        // 0xFF has all length bits set: 15 + 0 = 15, 18 bytes from 4096 back,
        // the bytes that the new ones overwrite.
        {"Method5LargestDistance", 5, PlainSymbols(Join(p4096, {Esc, 0xFF, 0x00, 0xFF})), 4114,
         Join(p4096, Slice(p4096, 0, 18))},
        // The first match is copied in whole pieces, which store past its
        // end; the second reaches 4096 back, to the bytes just past those.
        {"LargestDistanceAfterAMatch", 5, PlainSymbols(Join(p4200, {Esc, 0x05, 99, Esc, 0xF5, 0xFF})), 4216,
         Join(Join(p4200, Slice(p4200, 4100, 8)), Slice(p4200, 112, 8))},
        {"Method2LargestDistance", 2, PlainSymbols(Join(p600, {Esc, 0xFF, 0x00, 0xFF})), 730,
         Join(p600, Slice(p600, 600 - 512, 130))},
        // 4 bytes from 3 back after "ab": a zero from before the first byte,
        // then "ab", then the zero just copied.
        {"MatchBeforeTheFirstByteCopiesZeros", 2, PlainSymbols({'a', 'b', Esc, 0x01, 0x02}), 6,
         {'a', 'b', 0, 'a', 'b', 0}},
        // A 9-byte result for a size of 4: the match is copied whole.
        {"LastMatchCrossingTheSizeIsCopiedWhole", 2, PlainSymbols({'a', Esc, 0x05, 0x00}), 4,
         Bytes(9, 'a')},
        {"SizeZeroDecodesNoSymbol", 3, PlainSymbols(BytesOf("a")), 0, {}},
    };
}

INSTANTIATE_TEST_SUITE_P(PlainSymbols, UnreduceCases, ::testing::ValuesIn(PlainSymbolCases()),
                         [](const auto& info) { return info.param.Name; });

// Symbols coded through follower sets: pairs of (value, width) after the sets.
Bytes Coded(const std::map<int, Bytes>& sets, const std::vector<std::pair<uint32_t, int>>& codes) {
    BitPacker bits = FollowerSets(sets);
    for (const auto& [value, width] : codes) bits.Put(value, width);
    return bits.Data();
}

std::vector<SymbolCase> FollowerSetCases() {
    Bytes forty(40);
    for (std::size_t k = 0; k < forty.size(); ++k) forty[k] = static_cast<uint8_t>('A' + k);
    return {
        // The context after 144, 0 is the symbol 0, not the output byte 144.
        {"ContextIsThePreviousSymbol", 2,
         Coded({{0, BytesOf("q")}, {'q', BytesOf("xyz")}},
               {{0, 1}, {0, 1},        // set of 0, one follower: flag 0, 1-bit index 0 -> q
                {0, 1}, {2, 2},        // set of q, three followers: 2-bit index 2 -> z
                {Esc, 8}, {0, 8},      // empty sets: plain 144, 0 -> a literal 144
                {0, 1}, {0, 1},        // set of 0 again -> q
                {1, 1}, {'w', 8}}),    // flag 1: a plain symbol
         5, BytesOf("qz\x90qw")},
        {"IndexBeyondTheCountGivesZero", 2, Coded({{0, BytesOf("q")}}, {{0, 1}, {1, 1}, {0, 1}, {0, 1}}), 2,
         {0, 'q'}},
        // A count of 40 (damaged data): all 40 followers are read, the first
        // 32 are kept, the index is 6 bits wide, and the set of 201, read
        // before, stays empty.
        {"OversizedSetKeepsItsFirst32Followers", 2,
         Coded({{0, BytesOf("q")}, {200, forty}},
               {{0, 1}, {0, 1},        // q
                {200, 8},              // plain, from the empty set of q
                {0, 1}, {31, 6},       // the 32nd follower: 'A' + 31
                {200, 8},
                {0, 1}, {35, 6},       // beyond the kept followers: 0
                {1, 1}, {201, 8},
                {'k', 8}}),            // the set of 201 is still empty
         7, {'q', 200, 'A' + 31, 200, 0, 201, 'k'}},
    };
}

INSTANTIATE_TEST_SUITE_P(FollowerSets, UnreduceCases, ::testing::ValuesIn(FollowerSetCases()),
                         [](const auto& info) { return info.param.Name; });

// The data ends before the output is complete: a flag of -1 counts as 1, a
// symbol of -1 is 255 and an index of -1 gives 0; the CRC check then reports
// the damage.
// A cut entry gives the symbols its data hold and nothing more, whatever
// UncompressedSize promises: the first symbol that needs a bit past the end
// ends the entry.
TEST(UnreduceEarlyEnd, StopsWhereTheDataEndAndReportsTheCrc) {
    // Sets: 1536 + 3 * 8 bits; then 5 times flag 0, index 0, and a last flag 0
    // that ends the data exactly, so the index after it cannot be read.
    const Bytes indexCut = Coded({{0, {0, 'x', 'y'}}}, {{0, 3}, {0, 3}, {0, 3}, {0, 3}, {0, 3}, {0, 1}});
    ASSERT_EQ(indexCut.size(), 197u);
    const std::vector<SymbolCase> cases = {
        {"PlainSymbols", 2, PlainSymbols(BytesOf("ab")), 5, BytesOf("ab")},
        // The escape waits for a symbol that never comes.
        {"PendingEscape", 2, PlainSymbols({'a', Esc}), 8, BytesOf("a")},
        {"InsideAnIndex", 4, indexCut, 8, {0, 0, 0, 0, 0}},
    };
    for (const SymbolCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TempDir dir;
        const uint32_t stored = Crc32Of(BytesOf("intact"));
        const EntryRun run = RunEntry(c.Method, 0, c.Data, c.UncompressedSize, stored);
        EXPECT_TRUE(run.Completed);
        EXPECT_EQ(run.Output, c.Expected);
        EXPECT_EQ(run.Messages, std::vector<std::string>{"Soubor E.BIN má chybné CRC ! Uložený CRC = " + Hex(stored) +
                                                         " Vypočtený CRC = " + Hex(Crc32Of(c.Expected))});
    }
}

// Requests 1 and 2 of a run are its two buffers; 3 is the follower sets, 4
// their lookup tables and 5 the window of the first reduced entry.
TEST(UnreduceMemory, OutOfMemoryReportsOnceSkipsTheEntryAndGoesOn) {
    for (int failing : {3, 4, 5}) {
        SCOPED_TRACE(failing);
        TempDir dir;
        WriteFile("A.ZIP", writers::BuildZip({writers::CompressedEntry("R.TXT", BytesOf("reduced, reduced, reduced"), 3),
                                              writers::StoredEntry("S.TXT", BytesOf("after"))}));
        const platform::AllocationFailure failure(failing);
        WriteFile("R.TXT", BytesOf("a user's file"));
        const ExtractResult r = ExtractWith("a");
        EXPECT_TRUE(r.Completed);
        EXPECT_EQ(r.Messages, std::vector<std::string>{"Není dost paměti k rozvinutí ! Překračuji ..."});
        EXPECT_EQ(ReadFile("R.TXT"), BytesOf("a user's file"));
        EXPECT_EQ(ReadFile("S.TXT"), BytesOf("after"));
    }
}

// The last symbol of an entry takes exactly the bits left: 9 of them, the
// last of one byte and the whole last byte. The bulk road leaves it to the
// plain road, which stops the reader at the entry's end, so the next record
// is read where it begins.
TEST(Unreduce, ANineBitSymbolEndingTheDataLeavesTheNextRecordInStep) {
    // Set 'a' holds one follower, so after the first 'a' every plain symbol
    // is a flag and 8 bits: 1544 bits of sets, 8 of the first symbol, then 8
    // symbols of 9 bits end on a byte boundary.
    BitPacker bits = FollowerSets({{'a', {'x'}}});
    bits.Put('a', 8);
    for (int k = 0; k < 8; ++k) {
        bits.Put(1, 1);
        bits.Put('a', 8);
    }
    ASSERT_EQ(bits.Data().size(), 203u);
    const Bytes expected(9, 'a');
    writers::ZipEntry reduced;
    reduced.Name = "R.TXT";
    reduced.Method = 2;
    reduced.Crc32 = Crc32Of(expected);
    reduced.UncompressedSize = static_cast<uint32_t>(expected.size());
    reduced.Data = bits.Data();
    TempDir dir;
    WriteFile("A.ZIP", writers::BuildZip({reduced, writers::StoredEntry("NEXT.TXT", BytesOf("next"))}));
    const ExtractResult r = ExtractWith("A.ZIP");
    EXPECT_TRUE(r.Messages.empty());
    EXPECT_EQ(ReadFile("R.TXT"), expected);
    EXPECT_EQ(ReadFile("NEXT.TXT"), BytesOf("next"));
}

}  // namespace
