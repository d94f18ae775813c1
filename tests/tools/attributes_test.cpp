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

unsigned ModeOf(const std::string& path) { return LinkStat(path).st_mode & 07777; }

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

const std::vector<std::string> Refusals = {
    "esc -> ../../x: the link leads outside the destination folder; skipped",
    "abs -> /etc/hostname: the link leads outside the destination folder; skipped"};

TEST_F(Attributes, ArchiveOfInfoZipKeepsModesAndLinksInside) {
    if (!HasProgram("zip")) GTEST_SKIP() << "zip is not installed";
    TempDir dir;
    MakeUnixTree();
    ASSERT_EQ(std::system("cd src && zip -qry ../unix.zip ."), 0);
    const CliResult r = RunTqunzip({"unix.zip", "-d", "out"});
    EXPECT_EQ(r.Status, 1);
    auto sorted = [](std::vector<std::string> v) { std::sort(v.begin(), v.end()); return v; };
    EXPECT_EQ(sorted(LinesOf(r.Err)), sorted(Refusals));
    EXPECT_EQ(TreeOf("out"), (Tree{"run.sh", "suid", "ro.txt", "d/", "d/f.txt", "d/lnk"}));
    EXPECT_EQ(ModeOf("out/run.sh"), 0755u);
    EXPECT_EQ(ModeOf("out/suid"), 0755u);  // set-user-ID stripped
    EXPECT_EQ(ModeOf("out/ro.txt"), 0444u);
    EXPECT_EQ(ModeOf("out/d/f.txt"), 0640u);
    EXPECT_EQ(ModeOf("out/d"), 0750u);
    EXPECT_EQ(fs::read_symlink("out/d/lnk"), "../run.sh");
    // Tested, a link that leads out is only bytes, and passes.
    EXPECT_EQ(RunTqunzip({"-t", "unix.zip", "esc"}).Status, 0);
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

TEST_F(Attributes, SameModesLinksAndTimesAsUnzipButTheRefusedLinks) {
    if (!HasProgram("zip") || !HasProgram("unzip")) GTEST_SKIP() << "zip or unzip is not installed";
    TempDir dir;
    MakeUnixTree();
    ASSERT_EQ(std::system("cd src && zip -qry ../unix.zip ."), 0);
    ASSERT_EQ(RunTqunzip({"unix.zip", "-d", "out"}).Status, 1);
    ASSERT_EQ(std::system("unzip -qo unix.zip -d peer >/dev/null 2>&1"), 0);
    Tree peer = TreeOf("peer");
    EXPECT_EQ(peer.erase("esc") + peer.erase("abs"), 2u);
    EXPECT_EQ(TreeOf("out"), peer);
    for (std::string path : peer) {
        if (path.back() == '/') path.pop_back();
        const struct stat ours = LinkStat("out/" + path), theirs = LinkStat("peer/" + path);
        EXPECT_EQ(ours.st_mode, theirs.st_mode) << path;
        if (S_ISLNK(ours.st_mode)) EXPECT_EQ(fs::read_symlink("out/" + path), fs::read_symlink("peer/" + path));
        else EXPECT_EQ(ours.st_mtime, theirs.st_mtime) << path;
    }
}

// Python's zipfile with the MS-DOS host: the read-only attribute takes
// every write bit away, the rest get the defaults under the umask, and the
// DOS date-time is local time; unzip agrees.
TEST_F(Attributes, DosRecordsOfPythonGetTheDefaultsLessWriteBitsWhenReadOnly) {
    if (!HasProgram("python3")) GTEST_SKIP() << "python3 is not installed";
    TempDir dir;
    WriteFile("dos.py",
              "import zipfile\n"
              "with zipfile.ZipFile('dos.zip', 'w') as z:\n"
              "    for name, attr in [('ro.txt', 0x21), ('rw.txt', 0x20), ('dir/', 0x10), ('rodir/', 0x11),\n"
              "                       ('unixbits.txt', 0o100755 << 16 | 0x20)]:\n"
              "        i = zipfile.ZipInfo(name, date_time=(2001, 2, 3, 4, 5, 6))\n"
              "        i.create_system = 0\n"
              "        i.external_attr = attr\n"
              "        z.writestr(i, b'' if name.endswith('/') else b'x')\n");
    ASSERT_EQ(std::system("python3 dos.py"), 0);
    const CliResult r = RunTqunzip({"dos.zip", "-d", "out"});
    EXPECT_EQ(r.Status, 0) << r.Err;
    EXPECT_EQ(ModeOf("out/ro.txt"), 0444u);
    EXPECT_EQ(ModeOf("out/rw.txt"), 0644u);
    EXPECT_EQ(ModeOf("out/dir"), 0755u);
    EXPECT_EQ(ModeOf("out/rodir"), 0555u);
    EXPECT_EQ(ModeOf("out/unixbits.txt"), 0644u);
    std::tm local{};
    local.tm_year = 101, local.tm_mon = 1, local.tm_mday = 3, local.tm_hour = 4, local.tm_min = 5, local.tm_sec = 6;
    local.tm_isdst = -1;
    EXPECT_EQ(LinkStat("out/ro.txt").st_mtime, std::mktime(&local));
    EXPECT_EQ(LinkStat("out/rodir").st_mtime, std::mktime(&local));
    if (!HasProgram("unzip")) return;
    ASSERT_EQ(std::system("unzip -qo dos.zip -d peer"), 0);
    for (const char* path : {"ro.txt", "rw.txt", "dir", "rodir", "unixbits.txt"}) {
        EXPECT_EQ(ModeOf(std::string("out/") + path), ModeOf(std::string("peer/") + path)) << path;
        EXPECT_EQ(LinkStat(std::string("out/") + path).st_mtime, LinkStat(std::string("peer/") + path).st_mtime);
    }
}

// A link that leads out is refused, and an entry below it is then written
// inside the destination; a link that stays inside is made, and an entry
// below it is refused rather than written through it.
TEST_F(Attributes, NoEntryIsWrittenThroughALink) {
    if (!HasProgram("python3")) GTEST_SKIP() << "python3 is not installed";
    TempDir dir;
    WriteFile("links.py",
              "import zipfile\n"
              "def link(z, name, target):\n"
              "    i = zipfile.ZipInfo(name)\n"
              "    i.create_system = 3\n"
              "    i.external_attr = 0o120777 << 16\n"
              "    z.writestr(i, target)\n"
              "with zipfile.ZipFile('links.zip', 'w') as z:\n"
              "    link(z, 'up', '..')\n"
              "    z.writestr('up/x', 'under up')\n"
              "    link(z, 'in', 'real')\n"
              "    z.writestr('real/keep', 'k')\n"
              "    z.writestr('in/y', 'under in')\n");
    ASSERT_EQ(std::system("python3 links.py"), 0);
    const CliResult r = RunTqunzip({"links.zip", "-d", "box/out"});
    EXPECT_EQ(r.Status, 1);
    EXPECT_EQ(LinesOf(r.Err), (std::vector<std::string>{
                                  "up -> ..: the link leads outside the destination folder; skipped",
                                  "in/y: the path passes through a link; skipped"}));
    EXPECT_EQ(fs::read_symlink("box/out/in"), "real");
    EXPECT_EQ(TreeOf("."), (Tree{"links.py", "links.zip", "box/", "box/out/", "box/out/up/", "box/out/up/x",
                                 "box/out/in", "box/out/real/", "box/out/real/keep"}));
}

// 7-Zip keeps Unix modes and links the same way, though its times are of
// its own field, which is not read: the DOS date-time stands.
TEST_F(Attributes, ArchiveOf7Zip) {
    if (!HasProgram("7zz")) GTEST_SKIP() << "7zz is not installed";
    TempDir dir;
    MakeUnixTree();
    ASSERT_EQ(std::system("cd src && 7zz a -tzip -snl ../seven.zip . >/dev/null"), 0);
    const CliResult r = RunTqunzip({"seven.zip", "-d", "out"});
    EXPECT_EQ(r.Status, 1);
    EXPECT_EQ(ModeOf("out/run.sh"), 0755u);
    EXPECT_EQ(ModeOf("out/suid"), 0755u);
    EXPECT_EQ(ModeOf("out/ro.txt"), 0444u);
    EXPECT_EQ(ModeOf("out/d"), 0750u);
    EXPECT_EQ(fs::read_symlink("out/d/lnk"), "../run.sh");
    EXPECT_FALSE(fs::exists(fs::symlink_status("out/esc")));
}

}  // namespace
