// The command line's words read as unzip reads them.
#include <gtest/gtest.h>

#include "tests/support/test_support.h"
#include "tests/tools/cli_run.h"
#include "tools/cli/arguments.h"

namespace {

using tqunzip::ParseArguments;
using tqunzip::TMode;
using tqunzip::TOverwrite;

// Each row is filled by position, so the field order here must match the order of the values in
// the table below.
struct Case {
    std::vector<std::string> Words;
    TMode Mode;
    TOverwrite Overwrite;
    bool Quiet;
    std::string Archive;
    std::vector<std::string> Members, Excludes;
    std::string Destination;  // empty: none
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Case; a
// failing row then prints as its command line.
void PrintTo(const Case& c, std::ostream* os) {
    for (const std::string& w : c.Words) *os << w << ' ';
}
class Words : public ::testing::TestWithParam<Case> {};

TEST_P(Words, AreReadAsUnzipReadsThem) {
    const tqunzip::TParsedArguments p = ParseArguments(GetParam().Words);
    // A row that fails to parse stops here, so its arguments are not compared as well.
    ASSERT_EQ(p.Error, "");
    const tqunzip::TArguments& a = p.Arguments;
    EXPECT_EQ(a.Mode, GetParam().Mode);
    EXPECT_EQ(a.Overwrite, GetParam().Overwrite);
    EXPECT_EQ(a.Quiet, GetParam().Quiet);
    EXPECT_EQ(a.Archive, GetParam().Archive);
    EXPECT_EQ(a.Members, GetParam().Members);
    EXPECT_EQ(a.Excludes, GetParam().Excludes);
    // An unset destination compares as an empty string. That hides no accepted case, because an
    // empty folder word is refused in the second table.
    EXPECT_EQ(a.Destination.value_or(""), GetParam().Destination);
}

// Short names for what a row expects when no word chooses a mode or an overwrite rule.
const auto E = TMode::Extract;
const auto Ask = TOverwrite::Ask;

// The first plain word is the archive and later ones are members. Letters may share a dash (-qn),
// and -d takes the rest of its word or the next word. After -x plain words are excludes until
// another option comes: in "m1 -x x1 x2 -d o m2" the -d ends the list, so m2 is a member again. A
// "--" only stops option reading and leaves that list open, so "-x2" after it is still an exclude.
// A lone "-" is a plain word.
INSTANTIATE_TEST_SUITE_P(
    Table, Words,
    ::testing::Values(
        Case{{"a.zip"}, E, Ask, false, "a.zip", {}, {}, ""},
        Case{{"a.zip", "-d", "out", "-o"}, E, TOverwrite::Always, false, "a.zip", {}, {}, "out"},
        Case{{"-qn", "a.zip", "x", "y"}, E, TOverwrite::Never, true, "a.zip", {"x", "y"}, {}, ""},
        Case{{"-lq", "a.zip"}, TMode::List, Ask, true, "a.zip", {}, {}, ""},
        Case{{"a.zip", "-t"}, TMode::Test, Ask, false, "a.zip", {}, {}, ""},
        Case{{"-dout", "-p", "a.zip", "m"}, TMode::Pipe, Ask, false, "a.zip", {"m"}, {}, "out"},
        Case{{"a.zip", "m1", "-x", "x1", "x2", "-d", "o", "m2"}, E, Ask, false, "a.zip", {"m1", "m2"}, {"x1", "x2"}, "o"},
        Case{{"a.zip", "-x", "x1", "--", "-x2"}, E, Ask, false, "a.zip", {}, {"x1", "-x2"}, ""},
        Case{{"--", "-odd.zip", "-q"}, E, Ask, false, "-odd.zip", {"-q"}, {}, ""},
        Case{{"-", "-"}, E, Ask, false, "-", {"-"}, {}, ""},
        // The same choice twice is no conflict.
        Case{{"-o", "a.zip", "-o"}, E, TOverwrite::Always, false, "a.zip", {}, {}, ""},
        Case{{"-nn", "a.zip"}, E, TOverwrite::Never, false, "a.zip", {}, {}, ""}));

struct BadCase {
    std::vector<std::string> Words;
    std::string Error;
};
class BadWords : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadWords, AreRefused) { EXPECT_EQ(ParseArguments(GetParam().Words).Error, GetParam().Error); }

// An empty first word counts as no archive even when a member follows it, and -d refuses an empty
// folder just as it refuses a missing one.
INSTANTIATE_TEST_SUITE_P(Table, BadWords,
                         ::testing::Values(BadCase{{"-l", "-t", "a.zip"}, "-l, -t and -p exclude each other"},
                                           BadCase{{"-o", "a.zip", "-n"}, "-o and -n exclude each other"},
                                           BadCase{{"-y", "a.zip"}, "unknown option -y"},
                                           BadCase{{"--all", "a.zip"}, "unknown option --all"},
                                           BadCase{{"-q"}, "no archive named"},
                                           BadCase{{"", "m"}, "no archive named"},
                                           BadCase{{"a.zip", "-d"}, "-d needs a folder"},
                                           BadCase{{"a.zip", "-d", ""}, "-d needs a folder"},
                                           BadCase{{"--json", "a.zip"}, "--json goes with -l or -t"},
                                           BadCase{{"-p", "--json", "a.zip"}, "--json goes with -l or -t"}));

TEST(CommandLine, BadOptionsExitWith10AndHelpWith0) {
    testing_support::TempDir dir;
    // No a.zip exists here, so status 10 also shows that the options are judged before the archive
    // is opened.
    const cli_testing::CliResult bad = cli_testing::RunTqunzip({"-y", "a.zip"});
    EXPECT_EQ(bad.Status, 10);
    EXPECT_EQ(bad.Err, "tqunzip: unknown option -y\nTry 'tqunzip --help'.\n");
    const cli_testing::CliResult help = cli_testing::RunTqunzip({"--help"});
    EXPECT_EQ(help.Status, 0);
    EXPECT_EQ(help.Out, tqunzip::UsageText);
    // The vector is spelled out because bare braces could also mean an empty CliRun. No words at
    // all print the usage text too.
    EXPECT_EQ(cli_testing::RunTqunzip(std::vector<std::string>{}).Out, tqunzip::UsageText);
}

}  // namespace
