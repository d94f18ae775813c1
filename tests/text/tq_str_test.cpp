/*
 * Checks the text helpers: splitting DOS paths, finding an extension, counting and picking tokens,
 * changing case in Windows-1250, trimming, and writing numbers. Paths are checked by a table in
 * which each row gives a text and its four expected parts. The other tests pin down limits that
 * callers can meet, such as positions counted from 1 and lengths that are cut.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "text/tqStr.h"

namespace {

struct PathCase {
    std::string Text, FileName, Directory, BaseName, Extension;
};
// GoogleTest finds this through the namespace of PathCase, so it must stay beside the type.
// Failures then show the path in quotes.
void PrintTo(const PathCase& c, std::ostream* os) { *os << "'" << c.Text << "'"; }

class PathParts : public ::testing::TestWithParam<PathCase> {};

TEST_P(PathParts, SplitsLikeDosPaths) {
    const PathCase& c = GetParam();
    EXPECT_EQ(FileNamePart(c.Text), c.FileName);
    EXPECT_EQ(DirectoryPart(c.Text), c.Directory);
    EXPECT_EQ(BaseNamePart(c.Text), c.BaseName);
    EXPECT_EQ(ExtensionPart(c.Text), c.Extension);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PathParts,
    ::testing::Values(PathCase{"C:\\A\\B.TXT", "B.TXT", "C:\\A", "B", "TXT"}, PathCase{"B.TXT", "B.TXT", "", "B", "TXT"},
                      PathCase{"C:X", "X", "C", "X", ""}, PathCase{"\\", "", "", "", ""},
                      PathCase{"C:\\", "", "C:", "", ""}, PathCase{"C:\\A\\", "", "C:\\A", "", ""},
                      PathCase{"D:", "", "D", "", ""}, PathCase{"A\\B:C", "B:C", "A", "B:C", ""},
                      PathCase{"C:\\A.B\\C.D.E", "C.D.E", "C:\\A.B", "C", "E"},
                      PathCase{"C:\\DIR.X\\FILE", "FILE", "C:\\DIR.X", "FILE", ""},
                      PathCase{".PROFILE", ".PROFILE", "", "", "PRO"}, PathCase{"FILE.", "FILE.", "", "FILE", ""},
                      PathCase{"FILE.TEXT", "FILE.TEXT", "", "FILE", "TEX"}, PathCase{"*.*", "*.*", "", "*", "*"},
                      PathCase{"", "", "", "", ""}, PathCase{"sub/a.txt", "sub/a.txt", "", "sub/a", "txt"}));

TEST(FindExtensionDot, ReportsPositionAlsoWhenFalse) {
    // 99 is none of the expected positions, so the first check proves that pos is written even
    // when the answer is false. The dot in DIR.X is the 7th character, but a backslash follows it.
    uint16_t pos = 99;
    EXPECT_FALSE(FindExtensionDot("C:\\DIR.X\\FILE", pos));
    EXPECT_EQ(pos, 7);
    EXPECT_TRUE(FindExtensionDot("B.TXT", pos));
    EXPECT_EQ(pos, 2);
    EXPECT_FALSE(FindExtensionDot("NODOT", pos));
    EXPECT_EQ(pos, 0);
}

TEST(FindExtensionDot, LooksOnly64CharactersPastTheDot) {
    const std::string beyond = "X.ABC" + std::string(61, 'y') + "\\F";  // backslash is the 65th character
    // ABC and 61 letters fill the 64 characters searched, so the backslash goes unseen and the dot
    // still counts as an extension's.
    EXPECT_EQ(ExtensionPart(beyond), "ABC");
    const std::string within = "X.ABC" + std::string(60, 'y') + "\\F";  // backslash is the 64th
    EXPECT_EQ(ExtensionPart(within), "");
}

TEST(DirectoryPart, KeepsTheLast255Characters) {
    // 300 characters in all; the 45 at the front are lost, which shows that the end of the path is
    // what is kept.
    const std::string folder = std::string(45, 'a') + std::string(255, 'b');
    EXPECT_EQ(DirectoryPart(folder + "\\x.txt"), std::string(255, 'b'));
}

TEST(Tokens, SkipRunsOfDelimiters) {
    const TCharSet comma = CharSetOf(",");
    EXPECT_EQ(CountTokens(",,a,,b,", comma), 2);
    EXPECT_EQ(TokenAt(1, ",,a,,b,", comma), "a");
    EXPECT_EQ(TokenAt(2, ",,a,,b,", comma), "b");
    // Tokens are numbered from 1, and a number outside the range gives an empty text, not an
    // error.
    for (int n : {0, 3, -1}) EXPECT_EQ(TokenAt(n, ",,a,,b,", comma), "") << n;
    EXPECT_EQ(TokenAt(2, "ab,,cd", comma), "cd");
    EXPECT_EQ(CountTokens("", comma), 0);
    EXPECT_EQ(CountTokens(",", comma), 0);
    EXPECT_EQ(TokenAt(1, ",", comma), "");
}

TEST(UpCaseLetter, KnowsTheWindows1250Table) {
    // The 22 accented pairs: ü é ď ä č ě ĺ ľ ž ô ö ů ý ť á í ó ú ň š ř ŕ.
    const std::vector<std::pair<unsigned char, unsigned char>> accented = {
        {0xFC, 0xDC}, {0xE9, 0xC9}, {0xEF, 0xCF}, {0xE4, 0xC4}, {0xE8, 0xC8}, {0xEC, 0xCC}, {0xE5, 0xC5}, {0xBE, 0xBC},
        {0x9E, 0x8E}, {0xF4, 0xD4}, {0xF6, 0xD6}, {0xF9, 0xD9}, {0xFD, 0xDD}, {0x9D, 0x8D}, {0xE1, 0xC1}, {0xED, 0xCD},
        {0xF3, 0xD3}, {0xFA, 0xDA}, {0xF2, 0xD2}, {0x9A, 0x8A}, {0xF8, 0xD8}, {0xE0, 0xC0}};
    for (const auto& [lower, upper] : accented) {
        // Both sides are cast to char: where char is signed, 0xDC is held as -36 and would not
        // equal the unsigned 220. Most pairs lie 0x20 apart, but 9E and 8E differ by 0x10 and BE
        // and BC by 2, so one fixed offset cannot serve.
        EXPECT_EQ(UpCaseLetter(static_cast<char>(lower)), static_cast<char>(upper)) << int(lower);
        EXPECT_EQ(UpCaseLetter(static_cast<char>(upper)), static_cast<char>(upper)) << int(upper);
    }
    EXPECT_EQ(UpCaseLetter('z'), 'Z');
    // The backquote and the brace are the neighbours of a and z, so they catch a range that is one
    // too wide.
    for (char unchanged : {'\xB3' /* ł */, '\xDF' /* ß */, '`', '{', 'A', 'Z', '5', '\xD8'})
        EXPECT_EQ(UpCaseLetter(unchanged), unchanged) << int(static_cast<unsigned char>(unchanged));
    EXPECT_EQ(UpperCaseText("c:\\my.dir\\books"), "C:\\MY.DIR\\BOOKS");
    EXPECT_EQ(UpperCaseText(""), "");
}

TEST(Trim, RemovesControlCharactersAndSpacesOnly) {
    EXPECT_EQ(TrimBoth("\t a b\r\n"), "a b");
    EXPECT_EQ(TrimBoth(" "), "");
    // Where char is signed, A0 is negative and a signed comparison with the space would trim it.
    EXPECT_EQ(TrimBoth("\xA0x"), "\xA0x");
    // The length is given because the text begins with a zero byte, at which a plain C string
    // would end. The 7F at the end stays: only codes up to the space are trimmed.
    EXPECT_EQ(TrimBoth(std::string("\0x\x7F", 3)), "x\x7F");
    EXPECT_EQ(TrimLeading("  a  "), "a  ");
    EXPECT_EQ(TrimTrailing("  a  "), "  a");
}

TEST(SmallTexts, NumbersAndReversal) {
    EXPECT_EQ(IntToText(-5), "-5");
    EXPECT_EQ(IntToText(0), "0");
    EXPECT_EQ(IntToText(120), "120");
    // The magnitude 2147483648 does not fit in int32_t, so negating the number first would
    // overflow.
    EXPECT_EQ(IntToText(INT32_MIN), "-2147483648");
    EXPECT_EQ(ReverseText("abc"), "cba");
    EXPECT_EQ(ReverseText(""), "");
}

}  // namespace
