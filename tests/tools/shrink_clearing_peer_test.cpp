// tqunzip beside 7-Zip on shrunk entries whose writer clears its full table
// right after the code in hand: codes hang from freed prefixes, and in the
// repeated patterns some chains run through the code about to be added.
// Both must make the same bytes, and those are the entries' inputs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>

#include "tests/support/shrink_samples.h"
#include "tests/support/test_support.h"
#include "tests/tools/cli_run.h"
#include "tools/writers/legacy_methods.h"

namespace {

using namespace testing_support;
using namespace cli_testing;

TEST(ShrinkClearingAfterTheCodeInHand, TqunzipMakesTheBytesThat7ZipMakes) {
    if (!HasProgram("7zz")) GTEST_SKIP() << "7zz is not installed (scripts/setup installs it)";
    TempDir dir;
    const std::vector<std::pair<std::string, Bytes>> inputs = {
        {"repeats90000.txt", SampleRepeats(90000)}, {"repeats150000.txt", SampleRepeats(150000)},
        {"repeats250000.txt", SampleRepeats(250000)}, {"text.txt", SampleText(150000)},
        {"random.bin", SampleRandom(40000)},          {"runs.bin", SampleRuns(200000)}};
    std::vector<writers::ZipEntry> entries;
    for (const auto& [name, data] : inputs) {
        writers::ZipEntry entry = writers::StoredEntry(name, data);
        entry.Method = 1;
        entry.Data = writers::Shrink(data, writers::ShrinkClearing::AfterTheCodeInHand);
        entries.push_back(std::move(entry));
    }
    WriteFile("P.ZIP", writers::BuildZip(entries));

    const CliResult ours = RunTqunzip({"-q", "P.ZIP", "-d", "ours"});
    EXPECT_EQ(ours.Status, 0) << ours.Err;
    const int status = std::system("7zz x -otheirs P.ZIP >peer.log 2>&1");
    const Bytes log = ReadFile("peer.log");
    EXPECT_EQ(status, 0) << std::string(log.begin(), log.end());
    for (const auto& [name, data] : inputs) {
        const Bytes made = ReadFile("ours/" + name);
        EXPECT_TRUE(made == ReadFile("theirs/" + name)) << name;
        EXPECT_TRUE(made == data) << name;
    }
}

}  // namespace
