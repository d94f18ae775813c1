// Independent evidence for the shrink writer: two other decoders of the
// format, run as black boxes, test archives that it wrote.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/support/shrink_samples.h"
#include "tests/support/test_support.h"
#include "tools/writers/legacy_methods.h"

namespace {

using namespace testing_support;

// The shell's command -v exits with 0 only when it finds the tool.
bool Installed(const std::string& tool) { return std::system(("command -v " + tool + " >/dev/null").c_str()) == 0; }

// The parameter is a whole command, tool first and then its arguments; P.ZIP is appended when it
// runs.
class ShrinkPeer : public ::testing::TestWithParam<const char*> {};

// The entries reach 13-bit codes and clear their tables several times.
TEST_P(ShrinkPeer, TestsTheWritersArchiveClean) {
    const std::string command = GetParam();
    const std::string tool = command.substr(0, command.find(' '));
    if (!Installed(tool)) GTEST_SKIP() << tool << " is not installed (scripts/setup installs it)";
    TempDir dir;
    // The final 1 is the shrinking method. Besides the large samples, a very short entry and an
    // empty one are included, where the tables hardly fill or stay unused.
    WriteFile("P.ZIP", writers::BuildZip({writers::CompressedEntry("text.txt", SampleText(150000), 1),
                                          writers::CompressedEntry("binary.bin", SampleBinary(100000), 1),
                                          writers::CompressedEntry("random.bin", SampleRandom(40000), 1),
                                          writers::CompressedEntry("runs.bin", SampleRuns(200000), 1),
                                          writers::CompressedEntry("short.txt", BytesOf("aaaaaaaaaab"), 1),
                                          writers::CompressedEntry("empty.txt", {}, 1)}));
    // The exit status alone decides the result. Both output streams go to peer.log, which is
    // printed only if the check fails.
    const int status = std::system((command + " P.ZIP >peer.log 2>&1").c_str());
    const Bytes log = ReadFile("peer.log");
    EXPECT_EQ(status, 0) << std::string(log.begin(), log.end());
}

INSTANTIATE_TEST_SUITE_P(Shrink, ShrinkPeer, ::testing::Values("unzip -t", "7zz t"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             // Cuts the command at its first space, since gtest doesn't allow
                             // spaces in test names: "7zz t" becomes 7zz.
                             return std::string(info.param).substr(0, std::string(info.param).find(' '));
                         });

}  // namespace
