#include <gtest/gtest.h>

#include "tests/support/shrink_samples.h"
#include "tests/support/test_support.h"
#include "tests/unzip/shrink_codes.h"
#include "tools/writers/legacy_methods.h"
#include "unzip/decode/unshrink.h"

namespace {

using namespace testing_support;
using namespace tqzip;

constexpr const char* BadSubCode = "Kód špatně navazuje ! Pokračujem...";
constexpr const char* BadCode = "Kód se jeví chybný !";
constexpr const char* StackOverflow = "Promiňte, přetekl mi zásobník (8192)!";
constexpr const char* NoMemory = "Není dost paměti k rozmrsknutí ! Překračuji ...";

struct StreamCase {
    const char* Name;
    Bytes Data;
    Bytes Expected;
    std::vector<std::string> Messages;
};

class UnshrinkStream : public ::testing::TestWithParam<StreamCase> {};

// The header carries the expected output's CRC, so a CRC message would show
// up among the messages.
TEST_P(UnshrinkStream, DecodesHandMadeCodes) {
    TempDir dir;
    const EntryRun run = RunEntryOf(1, 0, GetParam().Data, GetParam().Expected);
    EXPECT_TRUE(run.Completed);
    EXPECT_EQ(run.Output, GetParam().Expected);
    EXPECT_EQ(run.Messages, GetParam().Messages);
}

INSTANTIATE_TEST_SUITE_P(
    Unshrink, UnshrinkStream,
    ::testing::Values(
        StreamCase{"EmptyData", {}, {}, {}},
        // 257 is not defined yet: the previous string plus its own first byte.
        StreamCase{"CodeNotYetDefined", CodeStream().Code('A').Code(257).Bytes(), BytesOf("AAA"), {}},
        StreamCase{"CodeDefinedByItsOwnUse", CodeStream().Code('A').Code(257).Code(257).Code(258).Bytes(),
                   BytesOf("AAAAAAAA"), {}},
        // Three codes cut after 24 bits: the partial third code is dropped.
        StreamCase{"DataEndingInsideACode", [] {
                       Bytes data = CodeStream().Code('A').Code('B').Code(0x1FF).Bytes();
                       data.pop_back();
                       return data;
                   }(),
                   BytesOf("AB"), {}},
        StreamCase{"EscapeAsTheLastCode", CodeStream().Code('A').Code(256).Bytes(), BytesOf("A"), {BadSubCode}},
        // The bad escape adds no code: 257 is still A followed by B.
        StreamCase{"UnknownSubCode", CodeStream().Code('A').Code(256).Code(3).Code('B').Code(257).Bytes(),
                   BytesOf("ABAB"), {BadSubCode}},
        StreamCase{"SubCodeZero", CodeStream().Code('A').Code(256).Code(0).Code('B').Bytes(), BytesOf("AB"),
                   {BadSubCode}},
        // Each widening applies at once, to the next sub-code as well.
        StreamCase{"Widening", CodeStream().Code('A').Widen().Code('B').Widen().Code(257).Widen().Widen().Code(258).Bytes(),
                   BytesOf("ABABBA"), {}},
        // 257 = AB gets child 259 = ABC; the clear frees 258 and 259 and keeps
        // 257, which lost its only child in the same pass. The next code
        // added is 258, the lowest freed code.
        StreamCase{"PartialClearReusesTheLowestFreedCodeFirst",
                   CodeStream().Code('A').Code('B').Code(257).Code('C').Clear().Code(257).Code(258).Code(257).Bytes(),
                   BytesOf("ABABCABCAAB"), {}},
        // After the clear, 257 (the previous code, now free) is handed out
        // again with itself as prefix: a chain that never ends.
        StreamCase{"ChainInACircle",
                   CodeStream().Code('A').Code('B').Code(257).Clear().Code('C').Code(257).Bytes(),
                   BytesOf("ABABC"), {StackOverflow}},
        // A first code above 255 is output by its low 8 bits. A chain that
        // reaches a free code walks on through it: its suffix, 0, is part of
        // the string, and the byte before it, which has no source, is 0.
        StreamCase{"ChainReachingAFreeCode", CodeStream().Code(300).Code(257).Code(257).Bytes(),
                   Bytes{44, 0, 0, 44, 0, 0, 0}, {}},
        // 300, then 65 adds 257 = 300 + 65; 257's chain ends in the free 300.
        StreamCase{"ChainThroughCode257", CodeStream().Code(300).Code(65).Code(257).Bytes(), Bytes{44, 65, 0, 0, 65},
                   {}},
        // 257..260 = AB BC CD DC; the clear, with 259 the previous code,
        // frees all four. E adds 257 = 259 + E, hanging from the freed 259;
        // F adds 258 = EF. 257 is read while 259 is the code about to be
        // added: the previous string F followed by its first byte, so 257
        // is FFE.
        StreamCase{"ChainThroughTheCodeAboutToBeAdded",
                   CodeStream().Code('A').Code('B').Code('C').Code('D').Code(259).Clear().Code('E').Code('F').Code(257)
                       .Bytes(),
                   BytesOf("ABCDCDEFFFE"), {}},
        // The same, with 258 read instead of 257 after the clear: 258 hangs
        // from the freed 259, which is not the code about to be added (257
        // is), so the chain ends in a free code as in damaged data.
        StreamCase{"ChainThroughAFreeCodeNotAboutToBeAdded",
                   CodeStream().Code('A').Code('B').Code('C').Code('D').Code(259).Clear().Code('E').Code(257).Bytes(),
                   Bytes{'A', 'B', 'C', 'D', 'C', 'D', 'E', 0, 0, 'E'}, {}},
        // Read once more, 257 meets 259 when it is the code about to be
        // added, whose prefix is the previous code, 257 itself: the walk
        // goes round until the stack is full.
        StreamCase{"ChainThroughTheCodeAboutToBeAddedInACircle",
                   CodeStream().Code('A').Code('B').Code('C').Code('D').Code(259).Clear().Code('E').Code(257).Code(257)
                       .Bytes(),
                   Bytes{'A', 'B', 'C', 'D', 'C', 'D', 'E', 0, 0, 'E'}, {StackOverflow}},
        // 8192 is the first code past the table.
        StreamCase{"CodeJustPastTheTable",
                   CodeStream().Code('A').Widen().Widen().Widen().Widen().Widen().Code(8192).Code('B').Bytes(),
                   BytesOf("A"), {BadCode}},
        // Widenings past 16 bits are ignored: the codes stay 16 bits wide.
        StreamCase{"WideningStopsAt16Bits",
                   CodeStream().Code('A').Widen().Widen().Widen().Widen().Widen().Widen().Widen()
                       .Code(256).Code(1).Code(256).Code(1).Code('B').Bytes(),
                   BytesOf("AB"), {}},
        StreamCase{"CodeAboveTheTable",
                   CodeStream().Code('A').Widen().Widen().Widen().Widen().Widen().Code(9000).Code('B').Bytes(),
                   BytesOf("A"), {BadCode}}),
    [](const ::testing::TestParamInfo<StreamCase>& info) { return std::string(info.param.Name); });

TEST(Unshrink, DroppedDataAfterABadCodeLeavesTheNextEntryIntact) {
    TempDir dir;
    const Bytes text = BytesOf("second entry");
    writers::ZipEntry damaged = writers::StoredEntry("A.BIN", BytesOf("A"));
    damaged.Method = 1;
    damaged.Data = CodeStream().Code('A').Widen().Widen().Widen().Widen().Widen().Code(9000).Code('B').Code('C').Bytes();
    WriteFile("T.ZIP", writers::BuildZip({damaged, writers::CompressedEntry("B.TXT", text, 1)}));
    const ExtractResult r = ExtractWith("T.ZIP");
    EXPECT_TRUE(r.Completed);
    EXPECT_EQ(r.Messages, std::vector<std::string>{BadCode});
    EXPECT_EQ(ReadFile("B.TXT"), text);
}

TEST(Unshrink, StackOverflowWritesTheOutputBeforeTheMessage) {
    TempDir dir;
    writers::ZipEntry e = writers::StoredEntry("E.BIN", BytesOf("ABABC"));
    e.Method = 1;
    e.Data = CodeStream().Code('A').Code('B').Code(257).Clear().Code('C').Code(257).Bytes();
    WriteFile("E.ZIP", writers::BuildZip({e}));
    Bytes onDisk;
    TUnZip unzip(nullptr);
    unzip.SetArcName("E.ZIP");
    unzip.OnError = [&](TObject*, const std::string&) { onDisk = ReadFile("E.BIN"); };
    EXPECT_TRUE(unzip.Extract());
    EXPECT_EQ(onDisk, BytesOf("ABABC"));
}

// Literals only: every code read after the first adds one two-byte string,
// so 7936 literals assign all 7935 codes, 257 to 8191.
TEST(Unshrink, AFullTableStaysUnchangedUntilAPartialClear) {
    auto literal = [](int k) { return static_cast<uint8_t>(k * 7 % 251); };
    CodeStream codes;
    Bytes expected;
    for (int k = 0; k <= 8191 - 257 + 1; ++k) {
        codes.Code(literal(k));
        expected.push_back(literal(k));
    }
    // The table is full: these add nothing, so 257 and 8191 keep their strings.
    codes.Code('x').Code('y');
    expected.insert(expected.end(), {'x', 'y'});
    codes.Widen().Widen().Widen().Widen().Code(257).Code(8191);
    expected.insert(expected.end(), {literal(0), literal(1), literal(7934), literal(7935)});
    // The clear frees every code, and q followed by z becomes 257.
    codes.Code('q').Clear().Code('z').Code(257);
    expected.insert(expected.end(), {'q', 'z', 'q', 'z'});

    TempDir dir;
    const EntryRun run = RunEntryOf(1, 0, codes.Bytes(), expected);
    EXPECT_TRUE(run.Messages.empty());
    EXPECT_EQ(run.Output, expected);
}

// Strings that end at the output buffer's end, one byte short of it or one
// byte past it: the bulk road writes a string only where all of it fits, and
// hands the others to the plain road. After K literals "A" the codes not yet
// defined give "AA", "AAA", ... one byte longer each; K from 1 to 150 moves
// them past the buffer's end at every offset. An unchecked byte past the
// buffer shows in the sanitizer build.
TEST(Unshrink, StringsAtTheEndOfTheOutputBufferFitWhole) {
    constexpr int Chain = 140;  // strings of 2 to 141 bytes: 10010 in all
    for (int k = 1; k <= 150; ++k) {
        CodeStream codes;
        codes.Code('A').Widen();
        for (int literal = 1; literal < k; ++literal) codes.Code('A');
        const uint32_t firstFree = 257 + static_cast<uint32_t>(k) - 1;
        for (uint32_t n = 0; n < Chain; ++n) codes.Code(firstFree + n);
        codes.Code('B');
        const Bytes expected = [&] {
            Bytes b(static_cast<std::size_t>(k) + (Chain + 1) * (Chain + 2) / 2 - 1, 'A');
            b.push_back('B');
            return b;
        }();
        ASSERT_GT(expected.size(), static_cast<std::size_t>(OutBufferSize) + Chain);
        const EntryRun run = RunEntryOf(1, 0, codes.Bytes(), expected);
        ASSERT_TRUE(run.Messages.empty()) << "K = " << k << ": " << run.Messages.front();
        ASSERT_EQ(run.Output, expected) << "K = " << k;
    }
}

TEST(Unshrink, TablesAreAllOrNothing) {
    for (int failing = 1; failing <= 4; ++failing) {
        SCOPED_TRACE("failing request " + std::to_string(failing));
        TShrinkTables tables;
        platform::AllocationFailure failure(failing);
        EXPECT_FALSE(AllocShrinkTables(tables));
        EXPECT_EQ(tables.CodeTable, nullptr);
        EXPECT_EQ(tables.FreeCodes, nullptr);
        EXPECT_EQ(tables.DecodeStack, nullptr);
        EXPECT_EQ(tables.History, nullptr);
    }
}

class UnshrinkOutOfMemory : public ::testing::TestWithParam<int> {};

// The run's two buffers are requests 1 and 2; the first entry's four tables
// are requests 3 to 6.
TEST_P(UnshrinkOutOfMemory, SkipsTheEntryWithOneMessageAndGoesOn) {
    TempDir dir;
    const Bytes second = BytesOf("second entry");
    WriteFile("M.ZIP", writers::BuildZip({writers::CompressedEntry("A.TXT", SampleText(20000), 1),
                                          writers::CompressedEntry("B.TXT", second, 1)}));
    WriteFile("A.TXT", BytesOf("a user's file"));
    const ExtractResult r = [failing = GetParam()] {
        platform::AllocationFailure failure(failing);
        return ExtractWith("M.ZIP");
    }();
    EXPECT_TRUE(r.Completed);
    EXPECT_EQ(r.Messages, std::vector<std::string>{NoMemory});
    EXPECT_EQ(ReadFile("A.TXT"), BytesOf("a user's file"));
    EXPECT_EQ(ReadFile("B.TXT"), second);
}

INSTANTIATE_TEST_SUITE_P(Unshrink, UnshrinkOutOfMemory, ::testing::Values(3, 4, 5, 6));

}  // namespace
