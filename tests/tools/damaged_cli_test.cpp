// Every damaged archive gives the same outcome when tested as when
// extracted: the same messages in the same order, the same verdicts, the
// same exit status; the test writes nothing, and the extraction nothing
// outside its destination.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "tests/support/test_support.h"
#include "tests/tools/cli_run.h"

namespace {

using namespace testing_support;
using namespace cli_testing;
namespace fs = std::filesystem;

// The verdicts of a test, without the line of the archive's name.
std::vector<std::string> Verdicts(const std::string& out) {
    std::vector<std::string> lines;
    for (const std::string& line : LinesOf(out))
        if (line.rfind("    testing: ", 0) == 0) lines.push_back(line);
    return lines;
}

class DamagedOnTheCommandLine : public ::testing::TestWithParam<std::string> {};

TEST_P(DamagedOnTheCommandLine, TestAndExtractionAgree) {
    const std::string archive = GetParam();
    TempDir dir;
    fs::create_directory("box");
    fs::copy_file(FixturePath("damaged/" + archive), "box/" + archive);
    fs::current_path("box");
    const CliResult test = RunTqunzip({"-t", archive});
    const std::set<std::string> afterTest = TreeOf(".");
    const CliResult extraction = RunTqunzip({archive, "-d", "out"});
    fs::current_path("..");

    EXPECT_EQ(afterTest, std::set<std::string>{archive});
    EXPECT_EQ(test.Status, extraction.Status) << test.Err;
    EXPECT_EQ(test.Err, extraction.Err);
    EXPECT_EQ(extraction.Out, "");
    // An archive of no entries (only an end record) has no verdicts to give,
    // but a message.
    EXPECT_FALSE(Verdicts(test.Out).empty() && test.Err.empty()) << test.Out;
    EXPECT_GE(test.Status, 1) << "a damaged archive passes its test: " << test.Out;
    for (const std::string& path : TreeOf("."))
        EXPECT_TRUE(path == "box/" || path == "box/" + archive || path.rfind("box/out/", 0) == 0) << path;
}

INSTANTIATE_TEST_SUITE_P(Fixtures, DamagedOnTheCommandLine, ::testing::ValuesIn(FixtureArchives("damaged")),
                         [](const ::testing::TestParamInfo<std::string>& info) { return TestNameOfFile(info.param); });

}  // namespace
