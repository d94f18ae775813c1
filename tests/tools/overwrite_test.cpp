// Existing files: replaced only under -o or when someone says so; kept
// under -n, and kept and reported when no one can be asked.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/test_support.h"
#include "tests/tools/cli_run.h"

namespace {

using namespace testing_support;
using namespace cli_testing;
namespace fs = std::filesystem;

class Overwrite : public ::testing::Test {
protected:
    void SetUp() override {
        WriteFile("o.zip", writers::BuildZip({writers::StoredEntry("old.txt", BytesOf("new old")),
                                              writers::StoredEntry("fresh.txt", BytesOf("fresh"))}));
        fs::create_directory("out");
        WriteFile("out/old.txt", "the user's");
    }
    TempDir dir_;
};

TEST_F(Overwrite, WithoutATerminalTheFileIsKeptAndReported) {
    const CliResult r = RunTqunzip({"o.zip", "-d", "out"});
    EXPECT_EQ(r.Status, 1);
    EXPECT_EQ(r.Err, "out/old.txt exists already; kept (-o replaces such files, -n keeps them without a message)\n");
    EXPECT_EQ(ReadFile("out/old.txt"), BytesOf("the user's"));
    EXPECT_EQ(ReadFile("out/fresh.txt"), BytesOf("fresh"));
}

// An answer on standard input counts for nothing when it is not a terminal.
TEST_F(Overwrite, InputThatIsNoTerminalIsNotTakenAsAnAnswer) {
    const CliResult r = RunTqunzip(CliRun{{"o.zip", "-d", "out"}, "C.UTF-8", "y\ny\n"});
    EXPECT_EQ(r.Status, 1);
    EXPECT_EQ(ReadFile("out/old.txt"), BytesOf("the user's"));
}

TEST_F(Overwrite, MinusOReplacesAndMinusNKeepsWithoutAMessage) {
    const CliResult never = RunTqunzip({"-n", "o.zip", "-d", "out"});
    EXPECT_EQ(never.Status, 0);
    EXPECT_EQ(never.Err, "");
    EXPECT_EQ(ReadFile("out/old.txt"), BytesOf("the user's"));
    const CliResult always = RunTqunzip({"-o", "o.zip", "-d", "out"});
    EXPECT_EQ(always.Status, 0);
    EXPECT_EQ(always.Err, "");
    EXPECT_EQ(ReadFile("out/old.txt"), BytesOf("new old"));
    EXPECT_EQ(RunTqunzip({"-o", "-n", "o.zip"}).Status, 10);
}

// Replacing a link replaces the link, never the file it points to, which
// may lie outside the destination.
TEST_F(Overwrite, ALinkIsReplacedItselfNotWrittenThrough) {
    WriteFile("outside.txt", "outside");
    fs::remove("out/old.txt");
    fs::create_symlink("../outside.txt", "out/old.txt");
    EXPECT_EQ(RunTqunzip({"-o", "o.zip", "-d", "out"}).Status, 0);
    EXPECT_FALSE(fs::is_symlink("out/old.txt"));
    EXPECT_EQ(ReadFile("out/old.txt"), BytesOf("new old"));
    EXPECT_EQ(ReadFile("outside.txt"), BytesOf("outside"));
}

// A link that points nowhere is in the way all the same: -o replaces it,
// and nothing is made where it pointed.
TEST_F(Overwrite, ADanglingLinkIsReplacedUnderMinusO) {
    fs::remove("out/old.txt");
    fs::create_symlink("nowhere.txt", "out/old.txt");
    const CliResult r = RunTqunzip({"-o", "o.zip", "-d", "out"});
    EXPECT_EQ(r.Status, 0) << r.Err;
    EXPECT_FALSE(fs::is_symlink("out/old.txt"));
    EXPECT_EQ(ReadFile("out/old.txt"), BytesOf("new old"));
    EXPECT_FALSE(Exists("out/nowhere.txt"));
}

// A folder where an entry's file would go is never removed, whatever the
// answer; the entry is reported and skipped.
TEST_F(Overwrite, AFolderInTheWayIsLeftAlone) {
    fs::remove("out/old.txt");
    fs::create_directories("out/old.txt/inner");
    const CliResult r = RunTqunzip({"-o", "o.zip", "-d", "out"});
    EXPECT_EQ(r.Status, 1);
    EXPECT_EQ(r.Err, "old.txt: access denied\n");
    EXPECT_TRUE(fs::is_directory("out/old.txt/inner"));
}

// An empty folder is refused the same way, and before any question: under
// -n, or with no one to ask, it is not taken for a file that is kept.
TEST_F(Overwrite, AnEmptyFolderInTheWayIsRefusedWhateverThePolicy) {
    fs::remove("out/old.txt");
    fs::create_directory("out/old.txt");
    for (const std::vector<std::string>& policy : {std::vector<std::string>{"-o"}, {"-n"}, {}}) {
        SCOPED_TRACE(policy.empty() ? "no option" : policy[0]);
        fs::remove("out/fresh.txt");
        std::vector<std::string> arguments = policy;
        arguments.insert(arguments.end(), {"o.zip", "-d", "out"});
        const CliResult r = RunTqunzip(arguments);
        EXPECT_EQ(r.Status, 1);
        EXPECT_EQ(r.Err, "old.txt: access denied\n");
        EXPECT_TRUE(fs::is_directory("out/old.txt"));
    }
}

// An entry that is not decoded never touches the file of its name, even
// when the user has said to replace it.
TEST_F(Overwrite, AnEntryThatIsNotDecodedLeavesTheFileAlone) {
    writers::ZipEntry odd = writers::StoredEntry("old.txt", BytesOf("new old"));
    odd.Method = 77;
    WriteFile("odd.zip", writers::BuildZip({odd}));
    const CliResult r = RunTqunzip({"-o", "odd.zip", "-d", "out"});
    EXPECT_EQ(r.Status, 81);
    EXPECT_EQ(r.Err, "file old.txt is compressed by method 77, which is not supported. Skipping ...\n");
    EXPECT_EQ(ReadFile("out/old.txt"), BytesOf("the user's"));
}

}  // namespace
