// Entry names converted for the command line, and the names it refuses.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "unzip/walk/archive_listing.h"
#include "unzip/walk/entry_names.h"
#include "unzip/walk/member_selection.h"

namespace {

using tqzip::ConvertedName;

struct NameCase {
    std::string Stored;
    uint16_t Flags;
    std::string Expected;
};
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.Stored; }
class Names : public ::testing::TestWithParam<NameCase> {};

TEST_P(Names, ConvertToUtf8WithSlashes) {
    EXPECT_EQ(ConvertedName(GetParam().Stored, GetParam().Flags), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Names,
    ::testing::Values(NameCase{"EXE/TEST.EXE", 0, "EXE/TEST.EXE"},
                      NameCase{"\xE2\xA5\xE1\xE2.txt", 0, "ΓÑßΓ.txt"},
                      NameCase{"\x80\x9E\xB0\xDB\xFF", 0, "Ç₧░█\u00A0"},
                      NameCase{"dir\\sub\\a.txt", 0, "dir/sub/a.txt"},
                      // With bit 11 well-formed UTF-8 stays; anything else is code page 437.
                      NameCase{"P\xC5\x99\xC3\xADli\xC5\xA1\\x", 0x0800, "Příliš/x"},
                      NameCase{"\xF0\x9F\x98\x80", 0x0800, "😀"},
                      NameCase{"bad\xFF", 0x0800, "bad\u00A0"},
                      NameCase{"\xC0\xAF", 0x0800, "└»"},              // an overlong "/"
                      NameCase{"\xED\xA0\x80", 0x0800, "φáÇ"},          // a surrogate
                      NameCase{"\xE2\xA5", 0x0800, "ΓÑ"},               // cut short
                      NameCase{"\xE0\x80\xAF", 0x0800, "αÇ»"},          // an overlong "/" in three bytes
                      NameCase{"\xC5\x99", 0, "┼Ö"}));                  // UTF-8 without bit 11

// Every byte above 0x7F gives a character of its own, and the table is
// code page 437's: spot checks across its rows.
TEST(Cp437, EachHighByteIsOneCharacterOfTheTable) {
    std::string all;
    for (int b = 0x80; b <= 0xFF; ++b) all += static_cast<char>(b);
    const std::string converted = tqzip::Cp437ToUtf8(all);
    std::size_t characters = 0;
    for (std::size_t k = 0; k < converted.size(); k += tqzip::Utf8CharacterLength(converted, k)) ++characters;
    EXPECT_EQ(characters, 128u);
    EXPECT_EQ(tqzip::Cp437ToUtf8("\x81\x9B\xA8\xC5\xE0\xE3\xEA\xF1\xF8\xFB\xFD"), "ü¢¿┼απΩ±°√²");
}

// All 128 high bytes against Python's own code page 437 codec, which owes
// nothing to the table in the converter.
TEST(Cp437, EveryHighByteMatchesPythonsCodec) {
    if (std::system("command -v python3 >/dev/null 2>&1") != 0) GTEST_SKIP() << "python3 is not installed";
    FILE* python = popen("python3 -c \"import sys; sys.stdout.buffer.write("
                         "bytes(range(128, 256)).decode('cp437').encode('utf-8'))\"",
                         "r");
    ASSERT_NE(python, nullptr);
    std::string expected;
    char chunk[512];
    for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, python)) > 0;) expected.append(chunk, n);
    ASSERT_EQ(pclose(python), 0);
    std::string all;
    for (int b = 0x80; b <= 0xFF; ++b) all += static_cast<char>(b);
    const std::string converted = tqzip::Cp437ToUtf8(all);
    // Byte by byte, so that a wrong entry is named by its byte.
    std::size_t at = 0;
    for (int b = 0x80; b <= 0xFF; ++b) {
        ASSERT_LT(at, expected.size());
        const std::size_t n = tqzip::Utf8CharacterLength(expected, at);
        ASSERT_GT(n, 0u);
        EXPECT_EQ(tqzip::Cp437ToUtf8(std::string(1, static_cast<char>(b))), expected.substr(at, n))
            << "byte 0x" << std::hex << b;
        at += n;
    }
    EXPECT_EQ(converted, expected);
}

struct RefusalCase {
    std::string Name;
    bool CutShort;
    bool Escapes;
    bool Unusable;
};
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.Name; }
class Refusals : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(Refusals, JudgeNamesThatLeaveOrNoFileCanTake) {
    EXPECT_EQ(tqzip::EscapesDestination(GetParam().Name), GetParam().Escapes);
    EXPECT_EQ(tqzip::UnusableName(GetParam().Name, GetParam().CutShort), GetParam().Unusable);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Refusals,
    ::testing::Values(RefusalCase{"a/b.txt", false, false, false}, RefusalCase{"dir/", false, false, false},
                      RefusalCase{"..a/b..", false, false, false}, RefusalCase{"a/../b", false, true, false},
                      RefusalCase{"..", false, true, false}, RefusalCase{"/etc/x", false, true, false},
                      RefusalCase{"\\x", false, true, false}, RefusalCase{"C:x", false, true, false},
                      RefusalCase{"", false, false, true}, RefusalCase{std::string("a\0b", 3), false, false, true},
                      RefusalCase{"dir/.", false, false, true}, RefusalCase{"./", false, false, false},
                      RefusalCase{"a.txt", true, false, true},
                      RefusalCase{std::string(255, 'n'), false, false, false},
                      RefusalCase{std::string(256, 'n'), false, false, true},
                      RefusalCase{std::string(255, 'n') + "/x", false, false, false},
                      RefusalCase{std::string(256, 'n') + "/x", false, false, true}));

struct PatternCase {
    std::string Pattern, Name;
    bool Expected;
};
void PrintTo(const PatternCase& c, std::ostream* os) { *os << c.Pattern << " vs " << c.Name; }
class Patterns : public ::testing::TestWithParam<PatternCase> {};

TEST_P(Patterns, MatchTheWholePath) {
    EXPECT_EQ(tqzip::MatchMemberPattern(GetParam().Pattern, GetParam().Name), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Patterns,
    ::testing::Values(PatternCase{"*", "", true}, PatternCase{"*", "a/b/c", true}, PatternCase{"", "a", false},
                      PatternCase{"a.txt", "A.TXT", true}, PatternCase{"*.txt", "dir/a.txt", true},
                      PatternCase{"dir\\*", "DIR/x/y", true}, PatternCase{"dir/*", "dir\\x", true},
                      PatternCase{"*.txt", "a.txt.bak", false}, PatternCase{"a?c", "abc", true},
                      PatternCase{"a?c", "ac", false}, PatternCase{"?.txt", "ß.txt", true},
                      PatternCase{"??.txt", "ß.txt", false}, PatternCase{"*ß*", "xßy", true},
                      PatternCase{"ß", "SS", false}, PatternCase{"é", "É", false},
                      PatternCase{"*a*b*c", "xaybzc", true}, PatternCase{"*a*b*c", "xaybzcd", false},
                      PatternCase{"a**", "a", true}, PatternCase{"[ab]", "a", false},
                      PatternCase{"z*", "Zeta.txt", true}, PatternCase{"A*", "alpha", true},
                      // The star may not take back what "ab" matched.
                      PatternCase{"ab*bc", "abc", false}, PatternCase{"ab*bc", "abbc", true}));

// A pattern of many stars against a long name that almost matches ends in
// time bounded by the product of the lengths.
TEST(Patterns, ManyStarsStayPolynomial) {
    EXPECT_FALSE(tqzip::MatchMemberPattern(std::string(300, '*') + std::string(30, 'a') + "b", std::string(5000, 'a')));
}

TEST(Selection, IncludesExcludesAndWhatMatchedNothing) {
    tqzip::TMemberSelection selection({"*.txt", "none", "docs/*"}, {"docs/old/*", "nothing"});
    EXPECT_TRUE(selection.Selects("a.txt"));
    EXPECT_FALSE(selection.Selects("b.doc"));
    EXPECT_TRUE(selection.Selects("docs/x.doc"));
    EXPECT_FALSE(selection.Selects("docs/old/y.txt"));
    EXPECT_EQ(selection.UnmatchedIncludes(), std::vector<std::string>{"none"});
    EXPECT_EQ(selection.UnmatchedExcludes(), std::vector<std::string>{"nothing"});
    tqzip::TMemberSelection everything({}, {});
    EXPECT_TRUE(everything.Selects("any/thing"));
    EXPECT_FALSE(everything.HasIncludes());
}

// A name that several patterns match uses them all, and exclusions are
// tried on every name, so that none is reported as unmatched when it did
// match a name that no include took.
TEST(Selection, EveryMatchingPatternCountsAsUsed) {
    tqzip::TMemberSelection selection({"a*", "*.txt", "*"}, {"*.doc", "b*", "*.tmp"});
    EXPECT_TRUE(selection.Selects("a.txt"));
    EXPECT_FALSE(selection.Selects("b.doc"));
    EXPECT_TRUE(selection.UnmatchedIncludes().empty());
    EXPECT_EQ(selection.UnmatchedExcludes(), std::vector<std::string>{"*.tmp"});
    tqzip::TMemberSelection narrow({"*.txt"}, {"*.doc"});
    EXPECT_FALSE(narrow.Selects("c.doc"));
    EXPECT_TRUE(narrow.UnmatchedExcludes().empty());
}

TEST(Listing, RatiosInTenthsOfAPercent) {
    EXPECT_EQ(tqzip::CompressionPermille(0, 0), 0);
    EXPECT_EQ(tqzip::CompressionPermille(1000, 250), 750);
    EXPECT_EQ(tqzip::CompressionPermille(3, 1), 667);
    EXPECT_EQ(tqzip::CompressionPermille(100, 110), -100);
    EXPECT_EQ(tqzip::CompressionPermille(0xFFFFFFFFu, 0), 1000);
}

}  // namespace
