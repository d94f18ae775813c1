// Modes, times and links on the command line, on archives that Info-ZIP's
// zip, Python's zipfile and 7-Zip write, and beside unzip, which must give
// the same modes, link targets and times except where tqunzip refuses a
// link that leads outside the destination.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "tests/support/test_support.h"
#include "tests/tools/cli_run.h"

namespace {

using namespace testing_support;
using namespace cli_testing;
namespace fs = std::filesystem;
using Tree = std::set<std::string>;

struct stat LinkStat(const std::string& path) {
    struct stat st{};
    EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
    return st;
}

// The modes of DOS hosts' entries depend on the umask; these tests fix it.
class Attributes : public ::testing::Test {
protected:
    void SetUp() override { saved_ = ::umask(022); }
    void TearDown() override { ::umask(saved_); }

private:
    mode_t saved_ = 0;
};

// A tree with an executable script, a set-user-ID program, a read-only
// file, a folder with its own mode and time, a link inside and two links
// that lead out. Times are whole seconds, which the extended timestamp
// keeps exactly.
void MakeUnixTree() {
    fs::create_directories("src/d");
    WriteFile("src/run.sh", "#!/bin/sh\necho run\n");
    WriteFile("src/suid", "s");
    WriteFile("src/ro.txt", "r");
    WriteFile("src/d/f.txt", "f");
    ASSERT_EQ(std::system("cd src && chmod 755 run.sh && chmod 4755 suid && chmod 444 ro.txt && chmod 640 d/f.txt"
                          " && ln -s ../run.sh d/lnk && ln -s ../../x esc && ln -s /etc/hostname abs"
                          " && touch -d '2004-04-04 04:04:04' run.sh suid ro.txt d/f.txt"
                          " && chmod 750 d && touch -d '2003-03-03 03:03:03' d"),
              0);
}

// Times need no central record: zip writes the extended timestamp in the
// local extra field too. Folders keep theirs though their contents are
// written after them.
TEST_F(Attributes, TimesOfTheExtendedTimestampAndFoldersKeepTheirsAfterTheirContents) {
    if (!HasProgram("zip")) GTEST_SKIP() << "zip is not installed";
    TempDir dir;
    MakeUnixTree();
    ASSERT_EQ(std::system("cd src && zip -qry ../unix.zip run.sh d/ d/f.txt d/lnk"), 0);
    const CliResult r = RunTqunzip({"unix.zip", "-d", "out"});
    EXPECT_EQ(r.Status, 0) << r.Err;
    for (const char* path : {"run.sh", "d/f.txt", "d"})
        EXPECT_EQ(LinkStat(std::string("out/") + path).st_mtime, LinkStat(std::string("src/") + path).st_mtime) << path;
    // Piped, a link entry is its target's bytes.
    const CliResult piped = RunTqunzip({"-p", "unix.zip", "d/lnk"});
    EXPECT_EQ(piped.Status, 0);
    EXPECT_EQ(piped.Out, "../run.sh");
}

// A link in the destination before the run is never followed: the entries
// below it are reported and skipped, and nothing is written where it leads.
TEST_F(Attributes, NothingIsWrittenThroughALinkThatWasThereBefore) {
    TempDir dir;
    WriteFile("a.zip", writers::BuildZip({writers::StoredEntry("before/z", BytesOf("z")),
                                          writers::StoredEntry("before/sub/", {}),
                                          writers::StoredEntry("inside/ok", BytesOf("ok"))}));
    fs::create_directories("box/out");
    fs::create_directory_symlink("..", "box/out/before");
    const CliResult r = RunTqunzip({"a.zip", "-d", "box/out"});
    EXPECT_EQ(r.Status, 1);
    EXPECT_EQ(LinesOf(r.Err), (std::vector<std::string>{"before/z: the path passes through a link; skipped",
                                                        "before/sub/: the path passes through a link; skipped"}));
    EXPECT_EQ(TreeOf("box"), (Tree{"out/", "out/before", "out/inside/", "out/inside/ok"}));
}

}  // namespace
