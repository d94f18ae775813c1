/*
 * Checks MatchWildcards and MatchFileName against tables of pairs, each row run as a test of its
 * own with its expected answer. A last test gives MatchWildcards patterns that make a backtracking
 * search explode.
 */
#include <gtest/gtest.h>

#include "unzip/component/tqZip.h"

namespace {

using tqzip::MatchFileName;
using tqzip::MatchWildcards;

struct WildcardCase {
    std::string A, B;
    bool Expected;
};
void PrintTo(const WildcardCase& c, std::ostream* os) { *os << "'" << c.A << "' vs '" << c.B << "'"; }
class Wildcards : public ::testing::TestWithParam<WildcardCase> {};

// Either argument may hold wildcards, but a row is tried only in the order written; the swapped
// order needs its own row, as "a?c" with "abc" and "abc" with "a?c".
TEST_P(Wildcards, MatchBothWays) {
    EXPECT_EQ(MatchWildcards(GetParam().A, GetParam().B), GetParam().Expected)
        << "'" << GetParam().A << "' vs '" << GetParam().B << "'";
}

// Bytes 0xF8 and 0xD8 must match just as "abc" matches "ABC", so ignoring case goes beyond ASCII.
// The literal "\xD8" "eka" is split because the e would otherwise be read as another hex digit.
INSTANTIATE_TEST_SUITE_P(
    Table, Wildcards,
    ::testing::Values(WildcardCase{"", "", true}, WildcardCase{"", "*", true}, WildcardCase{"", "a", false},
                      WildcardCase{"*", "", true}, WildcardCase{"a?c", "abc", true}, WildcardCase{"abc", "a?c", true},
                      WildcardCase{"a*", "abc", true}, WildcardCase{"*c", "abc", true},
                      WildcardCase{"a*c", "abd", false}, WildcardCase{"*", "?x", false},
                      WildcardCase{"?", "*", true}, WildcardCase{"\xF8*", "\xD8" "eka", true},
                      WildcardCase{"abc", "ABC", true}, WildcardCase{"ab", "abc", false},
                      WildcardCase{"abc", "ab", false}, WildcardCase{"ab", "ab*", true},
                      WildcardCase{"ab**", "ab", true}, WildcardCase{"x", "*y", false},
                      WildcardCase{"*b*", "abc", true}, WildcardCase{"abc", "*b*", true},
                      WildcardCase{"", "*x", false}, WildcardCase{"*x", "", false}, WildcardCase{"**", "", true}));

struct NameCase {
    std::string Spec, Name;
    bool Expected;
};
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.Spec << " vs " << c.Name; }
class FileNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(FileNames, SelectByBaseExtensionAndFolder) {
    // Both sides get the same folder, so a row's result depends on what follows it.
    const std::string root = "\\home\\u\\";
    EXPECT_EQ(MatchFileName(root + GetParam().Spec, root + GetParam().Name), GetParam().Expected)
        << GetParam().Spec << " vs " << GetParam().Name;
}

// The rows fix some uneven rules: "*.txt" takes a.txtx but neither a.tx nor a.text; "*" takes
// README but not a.txt, while "*.*" takes both. Case is ignored in the file name but counts in the
// folder, so "SUB\\*.*" misses sub\a.txt.
INSTANTIATE_TEST_SUITE_P(
    Table, FileNames,
    ::testing::Values(NameCase{"*.txt", "Matthew.txt", true}, NameCase{"*.txt", "MATTHEW.TXT", true},
                      NameCase{"*.txt", "a.b.txt", true}, NameCase{"*.txt", "a.txtx", true},
                      NameCase{"*.txt", "sub\\a.txt", false}, NameCase{"*.txt", "a.tx", false},
                      NameCase{"*.txt", "a.text", false}, NameCase{"*", "README", true},
                      NameCase{"*", "a.txt", false}, NameCase{"*.*", "README", true},
                      NameCase{"*.*", "a.txt", true}, NameCase{"*.*", "sub\\a.txt", false},
                      NameCase{"SUB\\*.*", "sub\\a.txt", false}, NameCase{"sub\\*.*", "sub\\a.txt", true},
                      NameCase{"*.*t", "a.txt", true}, NameCase{"*.*t", "README", false},
                      NameCase{".txt", "*x.txt", false}));

}  // namespace

namespace {

// Stars on both sides: a naive search tries every split of every star.
TEST(Wildcards, StarsOnBothSidesStayTractable) {
    std::string a, b;
    for (int k = 0; k < 40; ++k) {
        a += "*a";
        b += "*b";
    }
    // No string can end in both c and d, so the answer is false, but a naive search learns this
    // only after trying all splits. No time limit is checked: such a search would simply not
    // finish.
    EXPECT_FALSE(MatchWildcards(a + "c", b + "d"));
    EXPECT_TRUE(MatchWildcards(a, std::string(200, 'a')));
}

}  // namespace
