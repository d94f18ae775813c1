// tqunzip beside Info-ZIP's unzip on every legacy archive: the same files
// and folders made, under the same names; the same names and sizes listed;
// the same verdicts on every entry that both test. unzip reads no reduced
// entry: those are left out of the comparison, and tqunzip must make them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <regex>

#include "tests/support/test_support.h"
#include "tests/tools/cli_run.h"

namespace {

using namespace testing_support;
using namespace cli_testing;
namespace fs = std::filesystem;

// Runs unzip with a UTF-8 locale, so that it writes names as UTF-8.
CliResult Unzip(const std::string& arguments) {
    const int raw = std::system(("LC_ALL=C.UTF-8 unzip " + arguments + " >unzip-out.txt 2>/dev/null").c_str());
    const Bytes out = ReadFile("unzip-out.txt");
    fs::remove("unzip-out.txt");
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, std::string(out.begin(), out.end()), ""};
}

// The rows of a listing that Row matches: (name, size) in order.
std::vector<std::pair<std::string, std::string>> Rows(const std::string& out, const std::regex& row) {
    std::vector<std::pair<std::string, std::string>> rows;
    std::smatch m;
    for (const std::string& line : LinesOf(out))
        if (std::regex_match(line, m, row)) rows.emplace_back(m[2].str(), m[1].str());
    return rows;
}

const std::regex UnzipRow(R"(\s*(\d+)\s+\d{4}-\d\d-\d\d \d\d:\d\d   (.*))");
const std::regex TqunzipRow(R"(\s*(\d+)  \S+\s+\d+\s+-?\d+% \d{4}-\d\d-\d\d \d\d:\d\d [0-9a-f]{8}  (.*))");
const std::regex TestedRow(R"(\s+testing: (.*?)\s+(OK|error|skipped|bad CRC.*))");

class AgainstUnzip : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        if (!HasProgram("unzip")) GTEST_SKIP() << "unzip is not installed";
        archive_ = FixturePath("legacy/" + GetParam());
    }
    std::string archive_;
};

TEST_P(AgainstUnzip, MakeTheSameFilesAndFolders) {
    TempDir dir;
    const CliResult ours = RunTqunzip({"-q", archive_, "-d", "ours"});
    EXPECT_EQ(ours.Status, 0) << ours.Err;
    Unzip("-qq -o '" + archive_ + "' -d theirs");
    std::set<std::string> reduced;
    for (const std::string& line : LinesOf(RunTqunzip({"-l", archive_}).Out)) {
        std::smatch m;
        if (std::regex_match(line, m, TqunzipRow) && line.find(" Reduce:") != std::string::npos) reduced.insert(m[2]);
    }
    std::set<std::string> expected = TreeOf("theirs");
    expected.insert(reduced.begin(), reduced.end());
    EXPECT_EQ(TreeOf("ours"), expected);
    for (const std::string& path : TreeOf("theirs"))
        if (path.back() != '/') {
            EXPECT_EQ(ReadFile("ours/" + path), ReadFile("theirs/" + path)) << path;
        }
}

TEST_P(AgainstUnzip, ListTheSameNamesAndSizes) {
    TempDir dir;
    EXPECT_EQ(Rows(RunTqunzip({"-l", archive_}).Out, TqunzipRow), Rows(Unzip("-l '" + archive_ + "'").Out, UnzipRow));
}

// An entry that unzip does not test is reduced, and tqunzip finds it sound.
TEST_P(AgainstUnzip, GiveTheSameVerdictsOnEveryEntryBothTest) {
    TempDir dir;
    std::map<std::string, bool> theirs;
    std::smatch m;
    for (const std::string& line : LinesOf(Unzip("-t '" + archive_ + "'").Out))
        if (std::regex_match(line, m, TestedRow)) theirs[m[1]] = m[2] == "OK";
    std::set<std::string> reduced;
    for (const std::string& line : LinesOf(RunTqunzip({"-l", archive_}).Out))
        if (std::regex_match(line, m, TqunzipRow) && line.find(" Reduce:") != std::string::npos) reduced.insert(m[2]);
    std::size_t compared = 0;
    for (const std::string& line : LinesOf(RunTqunzip({"-t", archive_}).Out)) {
        if (!std::regex_match(line, m, TestedRow)) continue;
        if (theirs.count(m[1])) {
            EXPECT_EQ(m[2] == "OK", theirs[m[1]]) << m[1];
            ++compared;
        } else {
            EXPECT_TRUE(reduced.count(m[1])) << m[1] << " is tested by tqunzip alone";
            EXPECT_EQ(m[2], "OK") << m[1];
        }
    }
    EXPECT_EQ(compared, theirs.size());
}

INSTANTIATE_TEST_SUITE_P(Legacy, AgainstUnzip, ::testing::ValuesIn(FixtureArchives("legacy")),
                         [](const ::testing::TestParamInfo<std::string>& info) { return TestNameOfFile(info.param); });

}  // namespace
