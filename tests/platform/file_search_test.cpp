#include <gtest/gtest.h>

#include <string>

#include "platform/file_search.h"
#include "tests/support/test_support.h"

namespace {

using testing_support::TempDir;
using testing_support::WriteFile;

struct PatternCase {
    std::string Pattern;
    std::string Found;  // the first name it finds; empty when none
};
void PrintTo(const PatternCase& c, std::ostream* os) { *os << "'" << c.Pattern << "'"; }
class Wildcards : public ::testing::TestWithParam<PatternCase> {};

// The names are tried in byte order: "Mark.TXT", "abc", "abcabd", "\xD8" "eka".
TEST_P(Wildcards, FindTheFirstMatchingName) {
    TempDir dir;
    for (const char* name : {"abc", "abcabd", "Mark.TXT", "\xD8" "eka"}) WriteFile(name, "x");
    std::optional<platform::SearchResult> found = platform::FindFirst(GetParam().Pattern);
    EXPECT_EQ(found ? found->Name : "", GetParam().Found);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Wildcards,
    ::testing::Values(PatternCase{"*", "Mark.TXT"}, PatternCase{"abc*", "abc"}, PatternCase{"**c", "abc"},
                      PatternCase{"*abd", "abcabd"}, PatternCase{"a*c*d", "abcabd"},
                      PatternCase{"*b*b*", "abcabd"}, PatternCase{"a?c", "abc"}, PatternCase{"abc???", "abcabd"},
                      PatternCase{"????", "\xD8" "eka"}, PatternCase{"m*.t?t", "Mark.TXT"},
                      PatternCase{"\xF8*", "\xD8" "eka"}, PatternCase{"abc?", ""}, PatternCase{"*z*", ""},
                      PatternCase{"*d*d", ""}, PatternCase{"?", ""}, PatternCase{"*C", "abc"}));

// Trying every split for each star would take longer than anyone waits with
// forty stars against two hundred letters; this test has a ctest timeout.
TEST(FindFirst, ManyStarPatternsStayPolynomial) {
    TempDir dir;
    const std::string name(200, 'a');
    WriteFile(name, "x");
    std::string stars;
    for (int k = 0; k < 40; ++k) stars += "*a";
    EXPECT_FALSE(platform::FindFirst(stars + "*b"));
    std::optional<platform::SearchResult> found = platform::FindFirst(stars + "*");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->Name, name);
}

}  // namespace
