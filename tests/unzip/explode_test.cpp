// Imploded entries made by hand, run through the whole extractor.
#include <gtest/gtest.h>

#include "platform/memory.h"
#include "tests/unzip/explode_streams.h"
#include "tools/writers/legacy_methods.h"
#include "unzip/messages/messages.h"

namespace {

using namespace explode_testing;
using namespace testing_support;
using tqzip::HexText;

constexpr uint16_t Method = 6;
constexpr const char* BadTree = "Chybný dekódovací strom !";
constexpr const char* BadCode = "Úplně chybné kódování !";

std::string CrcMessage(const Bytes& stored, const Bytes& computed) {
    return "Soubor E.BIN má chybné CRC ! Uložený CRC = " + HexText(writers::Crc32Of(stored)) +
           " Vypočtený CRC = " + HexText(writers::Crc32Of(computed));
}

// A stream whose trees have equal lengths throughout: symbol s is coded
// as Count - 1 - s (6 bits for lengths and distances, 8 for literals).
class SimpleStream {
public:
    explicit SimpleStream(uint16_t flags) : flags_(flags) {
        if (LiteralTree()) bits_.Append(EightBitLiteralTree());
        bits_.Append(SixBitTree()).Append(SixBitTree());
    }
    SimpleStream& Literal(uint8_t b) {
        bits_.Bit(1);
        if (LiteralTree()) bits_.Code(255u - b, 8);
        else bits_.Raw(b, 8);
        return *this;
    }
    // Distance is the stored value: the copy starts Distance + 1 bytes back.
    SimpleStream& Match(uint32_t distance, uint32_t lengthCode) {
        const int lowBits = (flags_ & 2) != 0 ? 7 : 6;
        bits_.Bit(0).Raw(distance, lowBits).Code(63 - (distance >> lowBits), 6).Code(63 - lengthCode, 6);
        return *this;
    }
    BitStream& Bits() { return bits_; }
    const Bytes& Data() const { return bits_.Data(); }

private:
    bool LiteralTree() const { return (flags_ & 4) != 0; }
    uint16_t flags_;
    BitStream bits_;
};

TEST(Explode, TwoTreeMatchCopiesTwelveBytesFromSeventyBack) {
    SimpleStream s(0);
    Bytes expected;
    for (int k = 0; k < 70; ++k) {
        expected.push_back(static_cast<uint8_t>(3 * k + 1));
        s.Literal(expected.back());
    }
    // Flag 0, raw bits 5, distance symbol 1, length symbol 10.
    s.Bits().Bit(0).Raw(5, 6).Code(62, 6).Code(53, 6);
    expected.insert(expected.end(), expected.begin(), expected.begin() + 12);
    TempDir dir;
    EntryRun r = RunEntryOf(Method, 0, s.Data(), expected);
    EXPECT_TRUE(r.Messages.empty());
    EXPECT_EQ(r.Output, expected);
}

// Length code 63 and the extra byte 255 give the longest match, here at
// distance 0, which repeats the last byte.
struct LongestCase {
    uint16_t Flags;
    std::size_t Length;
};
class ExplodeLongest : public ::testing::TestWithParam<LongestCase> {};

TEST_P(ExplodeLongest, LengthCode63Plus255) {
    SimpleStream s(GetParam().Flags);
    s.Literal('z').Match(0, 63).Bits().Raw(255, 8);
    const Bytes expected(1 + GetParam().Length, 'z');
    TempDir dir;
    EntryRun r = RunEntryOf(Method, GetParam().Flags, s.Data(), expected);
    EXPECT_TRUE(r.Messages.empty());
    EXPECT_EQ(r.Output, expected);
}

INSTANTIATE_TEST_SUITE_P(TwoAndThreeTrees, ExplodeLongest, ::testing::Values(LongestCase{0, 320}, LongestCase{4, 321}));

// Matches of every kind of copy, over more output than the window holds
// many times, so that copies meet the window's slides and the ends of the
// output buffer: distances of one byte (a run), under 8, under 16 and 32
// bytes (pieces that overlap the copy's own output), and out to the whole
// window; lengths short, past 32 and the longest. RunEntryOf checks that
// both roads agree; the bytes are checked against a plain expansion here.
class ExplodeCopies : public ::testing::TestWithParam<uint16_t> {};

TEST_P(ExplodeCopies, EveryDistanceAndLengthGivesTheExpandedBytes) {
    const uint16_t flags = GetParam();
    const uint32_t window = (flags & 2) != 0 ? 8192 : 4096;
    const uint32_t minLength = (flags & 4) != 0 ? 3 : 2;
    const uint32_t distances[] = {0, 1, 4, 7, 14, 15, 30, 31, 200, window - 1};
    // Length codes; 63 is followed by an extra byte.
    const uint32_t lengthCodes[] = {0, 5, 14, 29, 31, 62, 63};
    SimpleStream s(flags);
    // What a copy from before the first byte reads: zeros.
    Bytes expanded(window, 0);
    uint32_t seed = 1;
    while (expanded.size() < window + 150000) {
        for (int k = 0; k < 5; ++k) {
            seed = seed * 1103515245u + 12345u;
            expanded.push_back(static_cast<uint8_t>(seed >> 16));
            s.Literal(expanded.back());
        }
        const uint32_t distance = distances[(seed >> 8) % std::size(distances)];
        const uint32_t lengthCode = lengthCodes[(seed >> 12) % std::size(lengthCodes)];
        const uint32_t extra = lengthCode == 63 ? (seed >> 20) & 0xFF : 0;
        s.Match(distance, lengthCode);
        if (lengthCode == 63) s.Bits().Raw(extra, 8);
        for (uint32_t k = 0; k < lengthCode + extra + minLength; ++k)
            expanded.push_back(expanded[expanded.size() - distance - 1]);
    }
    const Bytes expected(expanded.begin() + window, expanded.end());
    TempDir dir;
    EntryRun r = RunEntryOf(Method, flags, s.Data(), expected);
    EXPECT_TRUE(r.Messages.empty());
    EXPECT_EQ(r.Output, expected);
}

INSTANTIATE_TEST_SUITE_P(EveryFlagSetting, ExplodeCopies, ::testing::Values(0, 2, 4, 6));

TEST(Explode, MatchBeforeTheFirstByteCopiesZeros) {
    SimpleStream s(2);
    // Distance 8191 in the 8192-byte window, length symbol 3: five bytes.
    s.Match(8191, 3).Literal('q');
    const Bytes expected{0, 0, 0, 0, 0, 'q'};
    TempDir dir;
    EntryRun r = RunEntryOf(Method, 2, s.Data(), expected);
    EXPECT_TRUE(r.Messages.empty());
    EXPECT_EQ(r.Output, expected);
}

TEST(Explode, LastMatchIsCopiedWholePastTheSize) {
    SimpleStream s(0);
    s.Literal('a').Match(0, 8);
    const Bytes output(11, 'a');
    TempDir dir;
    EntryRun r = RunEntry(Method, 0, s.Data(), 5, writers::Crc32Of(output));
    EXPECT_TRUE(r.Messages.empty());
    EXPECT_EQ(r.Output, output);
}

// Literals end the entry at its size after any of them, also where the
// bulk road takes two at once.
class ExplodeLiteralsToTheSize : public ::testing::TestWithParam<uint16_t> {};

TEST_P(ExplodeLiteralsToTheSize, OutputStopsAtTheSizeAfterAnyLiteral) {
    SimpleStream s(GetParam());
    const Bytes text = BytesOf("abcdefghijklmnopqrstuvwxyz");
    for (uint8_t b : text) s.Literal(b);
    TempDir dir;
    for (uint32_t size = 1; size <= 9; ++size) {
        const Bytes expected(text.begin(), text.begin() + size);
        EntryRun r = RunEntry(Method, GetParam(), s.Data(), size, writers::Crc32Of(expected));
        EXPECT_TRUE(r.Messages.empty()) << size;
        EXPECT_EQ(r.Output, expected) << size;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryFlagSetting, ExplodeLiteralsToTheSize, ::testing::Values(0, 2, 4, 6));

TEST(Explode, CodeEndingOnAByteBoundaryLoadsTheNextByteAtOnce) {
    // Five literals and a match header take 58 bits, so the last length code
    // fills the last 6 bits of a byte. Its last bit loads the byte after it,
    // so the entry's one extra byte is consumed and the walk goes on cleanly.
    SimpleStream s(0);
    for (uint8_t b : BytesOf("abcde")) s.Literal(b);
    s.Match(0, 0);
    Bytes data = s.Data();
    ASSERT_EQ(data.size(), 18u);
    data.push_back(0);
    TempDir dir;
    EntryRun r = RunEntryOf(Method, 0, data, BytesOf("abcdeee"));
    EXPECT_TRUE(r.Messages.empty()) << r.Messages.front();
    EXPECT_EQ(r.Progress.size(), data.size());
}

TEST(Explode, DuplicatedCodeIsReportedAndDecodingGoesOn) {
    // Length tree: three 1-bit lengths, so symbol 0 is left out and the bit 0
    // means symbol 2 (length 4). Distance tree: symbol 0 alone, code 0.
    BitStream s;
    s.Append({0x01, 0x10, 0x00}).Append({0x00, 0x00});
    s.Bit(1).Raw('a', 8).Bit(0).Raw(0, 6).Bit(0).Bit(0);
    TempDir dir;
    EntryRun r = RunEntryOf(Method, 0, s.Data(), BytesOf("aaaaa"));
    EXPECT_EQ(r.Messages, std::vector<std::string>{BadTree});
    EXPECT_EQ(r.Output, BytesOf("aaaaa"));
}

// Distance codes of 13 bits, longer than the shortcuts reach: the bulk road
// walks on through the tree from the shortcut's node, the plain road walks
// the whole code; both give the same bytes.
TEST(Explode, DistanceCodesLongerThanTheShortcutsAreWalked) {
    BitStream s;
    // The length tree: 64 codes of 6 bits. The distance tree: symbol h of
    // h + 1 bits for h = 0 to 12, and 13 bits for symbol 13: symbol 13 gets
    // the code of 13 zeros.
    s.Append(SixBitTree()).Append({0x0C, 0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x1C});
    Bytes expected;
    auto literals = [&](int count, int seed) {
        for (int k = 0; k < count; ++k) {
            expected.push_back(static_cast<uint8_t>(k * 37 + seed));
            s.Bit(1).Raw(expected.back(), 8);
        }
    };
    literals(900, 0);
    for (int round = 1; round <= 40; ++round) {
        // Distance 837 (low 5, high 13): from 838 bytes back; length code 7: 9 bytes.
        s.Bit(0).Raw(5, 6).Code(0, 13).Code(63 - 7, 6);
        for (int k = 0; k < 9; ++k) expected.push_back(expected[expected.size() - 838]);
        literals(90, round);
    }
    TempDir dir;
    const EntryRun r = RunEntryOf(Method, 0, s.Data(), expected);
    EXPECT_TRUE(r.Messages.empty());
    EXPECT_EQ(r.Output, expected);
}

// A literal tree of lengths 1 to 15 for symbols 0 to 14 and 16 for 15 and
// 16: symbol k < 16 is coded as k zeros and a one, symbol 16 as sixteen
// zeros. Literals of every length among matches, so that the bulk road
// walks the codes longer than its shortcuts from the bits in hand.
TEST(Explode, LiteralCodesLongerThanTheShortcutsAreWalked) {
    for (const uint16_t flags : {4, 6}) {
        SCOPED_TRACE(flags);
        const int lowBits = (flags & 2) != 0 ? 7 : 6;
        BitStream s;
        s.Append({0x0F, 0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x1F});
        s.Append(SixBitTree()).Append(SixBitTree());
        Bytes expected;
        uint32_t seed = 3;
        for (int item = 0; item < 3000; ++item) {
            seed = seed * 1103515245u + 12345u;
            const uint32_t symbol = (seed >> 16) % 17;
            expected.push_back(static_cast<uint8_t>(symbol));
            s.Bit(1);
            if (symbol < 16) s.Code(1, static_cast<int>(symbol) + 1);
            else s.Code(0, 16);
            if (item % 7 == 6) {
                // Distance 4 (5 back), length code 1: four bytes with three trees.
                s.Bit(0).Raw(4, lowBits).Code(63, 6).Code(62, 6);
                for (int k = 0; k < 4; ++k) expected.push_back(expected[expected.size() - 5]);
            }
        }
        TempDir dir;
        const EntryRun r = RunEntryOf(Method, flags, s.Data(), expected);
        EXPECT_TRUE(r.Messages.empty());
        EXPECT_EQ(r.Output, expected);
    }
}

// When the data end early, the entry ends with the last item they hold,
// with two trees and with three; the CRC check then reports the damage.
struct EarlyEndCase {
    uint16_t Flags;
};
class ExplodeEarlyEnd : public ::testing::TestWithParam<EarlyEndCase> {};

TEST_P(ExplodeEarlyEnd, OutputStopsWhereTheDataEndAndTheCrcReportsIt) {
    SimpleStream s(GetParam().Flags);
    // One literal, then 1 bits to the end of the byte: another literal flag
    // whose literal the data cannot finish. Nothing is made up for it, nor
    // for the three bytes the header still promises.
    s.Literal('k').Bits().Raw(0x7F, 7);
    const Bytes original = BytesOf("kitty");
    const Bytes output{'k'};
    TempDir dir;
    EntryRun r = RunEntryOf(Method, GetParam().Flags, s.Data(), original);
    EXPECT_EQ(r.Output, output);
    EXPECT_EQ(r.Messages, std::vector<std::string>{CrcMessage(original, output)});
}

INSTANTIATE_TEST_SUITE_P(TwoAndThreeTrees, ExplodeEarlyEnd, ::testing::Values(EarlyEndCase{0}, EarlyEndCase{4}));

// A literal tree of one 1-bit code (0) leaves the slot of a 1 bit empty:
// twenty 1 bits meet it twenty times before a 0 bit gives the literal 0.
// The damage is reported once for the entry, not once per bit.
TEST(Explode, EmptySlotsMetAgainAndAgainAreReportedOnce) {
    BitStream s;
    s.Append({0x00, 0x00}).Append({0x00, 0x00}).Append({0x00, 0x00}).Bit(1);
    for (int k = 0; k < 20; ++k) s.Bit(1);
    s.Bit(0);
    TempDir dir;
    const EntryRun r = RunEntryOf(Method, 6, s.Data(), Bytes{0});
    EXPECT_EQ(r.Output, Bytes{0});
    EXPECT_EQ(r.Messages, std::vector<std::string>{BadCode});
}

TEST(Explode, ACodeCutByTheEndOfTheDataEndsTheEntryWithoutACodeMessage) {
    // Three trees of one 1-bit code each and no items: the first literal's
    // walk needs a bit past the end of the data. That is no bad code; the
    // entry ends there and the CRC tells of the damage.
    BitStream s;
    s.Append({0x00, 0x00}).Append({0x00, 0x00}).Append({0x00, 0x00});
    const Bytes original = BytesOf("xyz");
    TempDir dir;
    EntryRun r = RunEntryOf(Method, 6, s.Data(), original);
    EXPECT_TRUE(r.Output.empty());
    EXPECT_EQ(r.Messages, (std::vector<std::string>{CrcMessage(original, {})}));
}

TEST(Explode, DataEndingBeforeTheTreesGiveOneMessagePerTreeAndNoOutput) {
    // Each description then lists 256 lengths of 16 bits: the symbols above
    // 63 are left out, and the others need nodes below the leaf limit.
    // Hundreds of codes are refused, and each tree is reported once.
    TempDir dir;
    const Bytes original = BytesOf("abc");
    EntryRun r = RunEntryOf(Method, 0, {}, original);
    EXPECT_TRUE(r.Output.empty());
    EXPECT_EQ(r.Messages, (std::vector<std::string>{BadTree, BadTree, CrcMessage(original, {})}));
}

TEST(Explode, EmptyEntryDecodesNoItem) {
    // The trees alone: an item would read -1 and output a 0xFF literal.
    SimpleStream s(0);
    TempDir dir;
    EntryRun r = RunEntryOf(Method, 0, s.Data(), {});
    EXPECT_TRUE(r.Messages.empty()) << r.Messages.front();
    EXPECT_TRUE(r.Output.empty());
}

// The run's two buffers are requests 1 and 2; then the length tree, the
// distance tree, the literal tree, the window and the code lengths.
class ExplodeOutOfMemory : public ::testing::TestWithParam<int> {};

TEST_P(ExplodeOutOfMemory, EntryIsSkippedWithOneMessageAndTheNextIsDecoded) {
    TempDir dir;
    const Bytes text = BytesOf("the next entry is decoded, the next entry is decoded");
    // A file of the skipped entry's name is left as it was.
    WriteFile("A.TXT", BytesOf("a user's file"));
    WriteFile("A.ZIP", writers::BuildZip({writers::CompressedEntry("A.TXT", text, Method, 6),
                                          writers::CompressedEntry("B.TXT", text, Method, 6)}));
    ExtractResult r;
    {
        platform::AllocationFailure failure(GetParam());
        r = ExtractWith("A.ZIP");
    }
    EXPECT_TRUE(r.Completed);
    EXPECT_EQ(r.Messages, std::vector<std::string>{"Není dost paměti k rozpnutí ! Překračuji ..."});
    EXPECT_EQ(ReadFile("A.TXT"), BytesOf("a user's file"));
    EXPECT_EQ(ReadFile("B.TXT"), text);
}

INSTANTIATE_TEST_SUITE_P(EachTable, ExplodeOutOfMemory, ::testing::Range(3, 8));

}  // namespace
