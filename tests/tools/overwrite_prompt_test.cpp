// The question about an existing file, answered from a stream: what each
// answer decides, and what happens when the answers run out.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "tools/cli/overwrite_prompt.h"

namespace {

using tqunzip::TOverwrite;
using tqunzip::TOverwritePrompt;
using tqzip::TExistingFile;

struct Asked {
    std::istringstream In;
    std::ostringstream Out;
    std::vector<std::string> Kept;  // reported as kept
    TOverwritePrompt Prompt;
    Asked(const std::string& answers, TOverwrite policy, bool interactive, std::function<void()> beforeAsking = {})
        : In(answers),
          Prompt(policy, interactive, In, Out, [this](const std::string& p) { Kept.push_back(p); },
                 std::move(beforeAsking)) {}
};

TEST(OverwritePrompt, AnswersDecideAndAllOrNoneHoldForTheRest) {
    Asked a("n\ny\nA\n", TOverwrite::Ask, true);
    EXPECT_EQ(a.Prompt("f1"), TExistingFile::Keep);
    EXPECT_EQ(a.Prompt("f2"), TExistingFile::Replace);
    EXPECT_EQ(a.Prompt("f3"), TExistingFile::Replace);
    EXPECT_EQ(a.Prompt("f4"), TExistingFile::Replace);
    EXPECT_EQ(a.Out.str(), "replace f1? [y]es, [n]o, [A]ll, [N]one: replace f2? [y]es, [n]o, [A]ll, [N]one: "
                           "replace f3? [y]es, [n]o, [A]ll, [N]one: ");
    EXPECT_TRUE(a.Kept.empty());
    Asked none("?\nN\n", TOverwrite::Ask, true);
    EXPECT_EQ(none.Prompt("g1"), TExistingFile::Keep);
    EXPECT_EQ(none.Prompt("g2"), TExistingFile::Keep);
    EXPECT_NE(none.Out.str().find("error: invalid response [?]"), std::string::npos);
    EXPECT_TRUE(none.Kept.empty());
}

// "y" is taken in either case; "n", "A" and "N" are told apart by theirs.
TEST(OverwritePrompt, CapitalYIsYes) {
    Asked a("Y\nyes\n", TOverwrite::Ask, true);
    EXPECT_EQ(a.Prompt("f1"), TExistingFile::Replace);
    EXPECT_EQ(a.Prompt("f2"), TExistingFile::Replace);
    EXPECT_EQ(a.Out.str().find("error"), std::string::npos);
    EXPECT_TRUE(a.Kept.empty());
}

// What stands on the line (a progress bar) is cleared before a question is
// written, and left alone when none is asked.
TEST(OverwritePrompt, TheLineIsClearedBeforeTheQuestion) {
    std::ostringstream* out = nullptr;
    Asked a("n\n", TOverwrite::Ask, true, [&] { *out << "<cleared>"; });
    out = &a.Out;
    EXPECT_EQ(a.Prompt("f1"), TExistingFile::Keep);
    EXPECT_EQ(a.Out.str().rfind("<cleared>replace f1?", 0), 0u) << a.Out.str();
    Asked never("", TOverwrite::Never, true, [&] { *out << "<cleared>"; });
    out = &never.Out;
    EXPECT_EQ(never.Prompt("f2"), TExistingFile::Keep);
    EXPECT_EQ(never.Out.str(), "");
}

// When the input ends, no one can answer: the file and every later one are
// kept and reported, without asking again.
TEST(OverwritePrompt, EndOfInputKeepsAndReports) {
    Asked a("y\n", TOverwrite::Ask, true);
    EXPECT_EQ(a.Prompt("f1"), TExistingFile::Replace);
    EXPECT_EQ(a.Prompt("f2"), TExistingFile::Keep);
    EXPECT_EQ(a.Prompt("f3"), TExistingFile::Keep);
    EXPECT_EQ(a.Kept, (std::vector<std::string>{"f2", "f3"}));
    EXPECT_EQ(a.Out.str().find("replace f3?"), std::string::npos);
}

TEST(OverwritePrompt, OptionsAndNoTerminalNeverAsk) {
    Asked always("", TOverwrite::Always, true), never("", TOverwrite::Never, true), alone("y\n", TOverwrite::Ask, false);
    EXPECT_EQ(always.Prompt("f"), TExistingFile::Replace);
    EXPECT_EQ(never.Prompt("f"), TExistingFile::Keep);
    EXPECT_EQ(alone.Prompt("f"), TExistingFile::Keep);
    EXPECT_EQ(always.Out.str() + never.Out.str() + alone.Out.str(), "");
    EXPECT_TRUE(never.Kept.empty());
    EXPECT_EQ(alone.Kept, std::vector<std::string>{"f"});
}

}  // namespace
