// Independent evidence for the implode writer: archives it writes are
// tested by other extractors, run as black boxes.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/unzip/implode_samples.h"
#include "tools/writers/legacy_methods.h"

namespace {

using namespace testing_support;
using namespace implode_samples;

// The shell's own lookup sets the exit status without running the tool. The name is pasted into
// the command unquoted, so pass plain tool names only.
bool Installed(const std::string& tool) { return std::system(("command -v " + tool + " >/dev/null").c_str()) == 0; }

// Runs a command with its output kept in a log, which a failure shows.
void ExpectSuccess(const std::string& command) {
    // The log lands in the current folder and each call overwrites it, so it is read back before
    // another command runs.
    const int status = std::system((command + " >peer.log 2>&1").c_str());
    const Bytes log = ReadFile("peer.log");
    EXPECT_EQ(status, 0) << command << ":\n" << std::string(log.begin(), log.end());
}

class ImplodePeers : public ::testing::TestWithParam<uint16_t> {};

TEST_P(ImplodePeers, ArchivesPassUnzipAndSevenZipTests) {
    const uint16_t flags = GetParam();
    TempDir dir;
    // Bit 1 of flags selects the distance in far.bin: flags 6 repeats the block after 8192 bytes,
    // flags 4 after 4096.
    WriteFile("P.ZIP", writers::BuildZip({
                           writers::CompressedEntry("text.txt", Text(60000), 6, flags),
                           writers::CompressedEntry("binary.bin", Binary(40000), 6, flags),
                           writers::CompressedEntry("random.bin", Random(30000), 6, flags),
                           writers::CompressedEntry("runs.bin", Runs(50000), 6, flags),
                           writers::CompressedEntry("far.bin", RepeatedAtWindowSize(flags & 2 ? 8192 : 4096), 6, flags),
                           writers::CompressedEntry("empty.txt", {}, 6, flags),
                       }));
    for (const char* tool : {"unzip", "7zz"}) {
        // GTEST_SKIP returns from the test body, so one absent tool skips both checks, even if the
        // other is installed.
        if (!Installed(tool)) GTEST_SKIP() << tool << " is not installed";
    }
    ExpectSuccess("unzip -tqq P.ZIP");
    ExpectSuccess("7zz t P.ZIP");
}

INSTANTIATE_TEST_SUITE_P(AllVariants, ImplodePeers, ::testing::Values(0, 2, 4, 6));

}  // namespace
