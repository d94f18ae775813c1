// The command line's place: modes and times given to files as they close
// and to folders at the end, links made only when they stay inside the
// destination, and nothing ever written through a link.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "tests/support/test_support.h"
#include "tools/cli/folder_place.h"
#include "tools/cli/link_target.h"

namespace {

using namespace testing_support;
using namespace tqzip;
namespace fs = std::filesystem;

// Link is the link's own path below the destination, and Target the text it would hold. Inside is
// the expected verdict, reached from these two strings without a look at the disk.
struct LinkCase {
    std::string Link;
    std::string Target;
    bool Inside;
};
class LinkTargets : public ::testing::TestWithParam<LinkCase> {};

TEST_P(LinkTargets, StayInsideTheDestinationByTheirText) {
    EXPECT_EQ(LinkStaysInside(GetParam().Link, GetParam().Target), GetParam().Inside)
        << GetParam().Link << " -> " << GetParam().Target;
}

// What counts is how many folders lie above the link. "a/b/l" has two, so "../../f" still ends in
// the destination and a third ".." leaves it. Empty and "." parts add no depth: "a//./l" has one
// folder, and "../../f" is too much for it. A ".." after a name, as in "x/../f", is refused even
// where the text would stay inside, since x may itself be a link and its parent lie elsewhere.
// Absolute targets and those with a zero byte are refused as well.
INSTANTIATE_TEST_SUITE_P(Table, LinkTargets,
                         ::testing::Values(LinkCase{"l", "f", true}, LinkCase{"l", "sub/./f", true},
                                           LinkCase{"l", ".", true}, LinkCase{"l", "..", false},
                                           LinkCase{"l", "../l2", false}, LinkCase{"a/l", "../f", true},
                                           LinkCase{"a/b/l", "../../f", true}, LinkCase{"a/b/l", "../../../f", false},
                                           LinkCase{"a//./l", "../../f", false}, LinkCase{"l", "/etc/passwd", false},
                                           LinkCase{"a/l", "/a/f", false}, LinkCase{"a/l", "x/../f", false},
                                           LinkCase{"l", "x/..", false}, LinkCase{"l", std::string("f\0g", 3), false}));

TEST(LinkTarget, KeepsTheLongestPathAndMarksMore) {
    TLinkTarget target;
    // Exactly MaxLinkTarget bytes still fit. The next byte sets the mark and is not stored, so a
    // target that is too long cannot make the buffer grow.
    const std::vector<uint8_t> bytes(MaxLinkTarget, 'a');
    target.Write(bytes.data(), static_cast<int32_t>(bytes.size()));
    EXPECT_FALSE(target.TooLong());
    target.Write(bytes.data(), 1);
    EXPECT_TRUE(target.TooLong());
    EXPECT_EQ(target.Text().size(), MaxLinkTarget);
    // Clear has to reset the mark along with the text, or one long target would spoil the link
    // after it.
    target.Clear();
    EXPECT_FALSE(target.TooLong());
    EXPECT_EQ(target.Text(), "");
}

// A place over the destination "out", which the command line makes first.
struct Place {
    // The body runs after the members are initialised, so Folder is constructed first, and "out"
    // exists before the first entry is put.
    Place() { fs::create_directories("out"); }
    std::vector<std::string> Messages;
    std::vector<std::string> Asked;
    // Read each time the question is asked, so a test can change the answer between two entries.
    TExistingFile Answer = TExistingFile::Replace;
    // This function and the one given to Folder capture this, so a Place must stay where it was
    // made; a copy's functions would still write into the original.
    TReporter Report = [this](const TMessage& m) { Messages.push_back(EnglishText(m)); };
    TFolderPlace Folder{"out/", [this](const std::string& path) {
                            Asked.push_back(path);
                            return Answer;
                        }};

    // One entry through the place as the walk sends it; false when it was
    // passed over.
    bool Put(const std::string& name, const std::string& data, const TEntryAttributes& attributes) {
        // Open refuses an entry by returning false, and then neither data nor Close may follow.
        // True means no more than that the entry was taken: a link's target arrives as its data,
        // so a link can still be refused or kept back in Close, and Put returns true all the same.
        if (!Folder.Open("out/" + name, attributes, Report)) return false;
        Folder.Target().Write(reinterpret_cast<const uint8_t*>(data.data()), static_cast<int32_t>(data.size()));
        Folder.Close(Report);
        return true;
    }
};

// Every entry gets the same DOS date-time, 0x32852823; it shows in the results when no exact time
// is given. An empty mode or time stands for an archive that does not record one.
TEntryAttributes Attributes(TEntryKind kind, std::optional<uint32_t> mode, std::optional<int64_t> time) {
    return {kind, 0x32852823, mode, time};
}

struct stat LinkStat(const std::string& path) {
    // lstat describes the link itself, where stat would report on what it points to. The structure
    // starts zeroed, so after a failure the callers compare against zeros, not garbage.
    struct stat st{};
    EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
    return st;
}

TEST(FolderPlace, FilesGetTheirModeAndTimeWhenClosed) {
    TempDir dir;
    Place p;
    // The exact time given here differs from the DOS time, so the check below shows which of the
    // two wins.
    ASSERT_TRUE(p.Put("run.sh", "#!/bin/sh\n", Attributes(TEntryKind::File, 0755, 1115269505)));
    // The mode takes away the right to write, yet the data still has to go in, so it can be set
    // only once the content is written.
    ASSERT_TRUE(p.Put("ro.txt", "r", Attributes(TEntryKind::File, 0444, std::nullopt)));
    ASSERT_TRUE(p.Put("plain.txt", "p", Attributes(TEntryKind::File, std::nullopt, std::nullopt)));
    EXPECT_EQ(p.Messages, std::vector<std::string>{});
    // The mask 07777 keeps the permission bits and drops the file type that st_mode also holds.
    EXPECT_EQ(LinkStat("out/run.sh").st_mode & 07777, 0755u);
    EXPECT_EQ(LinkStat("out/run.sh").st_mtime, 1115269505);
    EXPECT_EQ(LinkStat("out/ro.txt").st_mode & 07777, 0444u);
    // The DOS date-time, 2005-04-05 05:01:06, as local time.
    EXPECT_EQ(LinkStat("out/ro.txt").st_mtime, *platform::TimeOfDos(0x32852823));
    EXPECT_EQ(LinkStat("out/plain.txt").st_mtime, *platform::TimeOfDos(0x32852823));
}

TEST(FolderPlace, LinksInsideAreMadeAndLinksOutsideRefused) {
    TempDir dir;
    Place p;
    // No entry made "sub", so the place has to make it for the link. The target does not exist
    // either, which is no obstacle: the text alone is judged.
    ASSERT_TRUE(p.Put("sub/lnk", "../f.txt", Attributes(TEntryKind::Link, 0777, 1115269505)));
    ASSERT_TRUE(p.Put("up", "..", Attributes(TEntryKind::Link, 0777, std::nullopt)));
    ASSERT_TRUE(p.Put("abs", "/etc", Attributes(TEntryKind::Link, 0777, std::nullopt)));
    EXPECT_EQ(p.Messages, (std::vector<std::string>{
                              "up -> ..: the link leads outside the destination folder; skipped",
                              "abs -> /etc: the link leads outside the destination folder; skipped"}));
    EXPECT_EQ(fs::read_symlink("out/sub/lnk"), "../f.txt");
    EXPECT_EQ(LinkStat("out/sub/lnk").st_mtime, 1115269505);
    // symlink_status looks at the link itself. A plain exists would follow it, and would also call
    // a link with a missing target absent.
    EXPECT_FALSE(fs::exists(fs::symlink_status("out/up")));
    EXPECT_FALSE(fs::exists(fs::symlink_status("out/abs")));
}

// An existing file or link at a link's path is asked about like any other,
// and replaced itself.
TEST(FolderPlace, ALinkReplacesOnlyWhatTheQuestionAllows) {
    TempDir dir;
    // The folder is made here because the two files must be in it before the entries come; the
    // constructor of Place accepts one that exists.
    fs::create_directory("out");
    WriteFile("out/kept", "k");
    WriteFile("out/gone", "g");
    Place p;
    p.Answer = TExistingFile::Keep;
    // Put gives true although the file is kept: the entry was taken, and the answer decides just
    // whether the link replaces the file.
    ASSERT_TRUE(p.Put("kept", "t", Attributes(TEntryKind::Link, 0777, std::nullopt)));
    p.Answer = TExistingFile::Replace;
    ASSERT_TRUE(p.Put("gone", "t", Attributes(TEntryKind::Link, 0777, std::nullopt)));
    EXPECT_EQ(p.Asked, (std::vector<std::string>{"out/kept", "out/gone"}));
    EXPECT_EQ(ReadFile("out/kept"), BytesOf("k"));
    EXPECT_EQ(fs::read_symlink("out/gone"), "t");
}

// A link on an entry's path is never followed, whether an earlier entry
// made it or it was there before; the entry is reported and skipped.
TEST(FolderPlace, NothingIsWrittenThroughALink) {
    TempDir dir;
    fs::create_directories("out/real");
    fs::create_directory("outside");
    // A relative target counts from the folder that holds the link, so "../outside" from within
    // "out" is the folder beside it.
    fs::create_directory_symlink("../outside", "out/before");
    Place p;
    // This link is allowed, as it stays inside. The next entry is still refused: a link is no way
    // through, wherever it leads.
    ASSERT_TRUE(p.Put("made", "real", Attributes(TEntryKind::Link, 0777, std::nullopt)));
    EXPECT_FALSE(p.Put("made/x", "1", Attributes(TEntryKind::File, 0644, std::nullopt)));
    EXPECT_FALSE(p.Put("before/x", "2", Attributes(TEntryKind::File, 0644, std::nullopt)));
    EXPECT_FALSE(p.Put("before/deep/x", "3", Attributes(TEntryKind::File, 0644, std::nullopt)));
    // For a link the refusal shows in the messages and not in the result of Put, unlike the files
    // above.
    ASSERT_TRUE(p.Put("before/lnk", "x", Attributes(TEntryKind::Link, 0777, std::nullopt)));
    p.Folder.MakeFolder("out/before/sub/", Attributes(TEntryKind::Folder, 0755, std::nullopt), p.Report);
    // The refused folder must not come back here: setting its mode or time would reach through the
    // link as well.
    p.Folder.FinishFolders();
    EXPECT_EQ(p.Messages, (std::vector<std::string>{
                              "made/x: the path passes through a link; skipped",
                              "before/x: the path passes through a link; skipped",
                              "before/deep/x: the path passes through a link; skipped",
                              "before/lnk: the path passes through a link; skipped",
                              "before/sub/: the path passes through a link; skipped"}));
    EXPECT_TRUE(fs::is_empty("outside"));
    EXPECT_TRUE(fs::is_empty("out/real"));
    // The link at the end of a path is replaced itself.
    ASSERT_TRUE(p.Put("before", "b", Attributes(TEntryKind::File, 0644, std::nullopt)));
    // The entry's bytes are in "out/before" itself, and "outside" is still empty, so the link was
    // replaced and not written through.
    EXPECT_EQ(ReadFile("out/before"), BytesOf("b"));
    EXPECT_TRUE(fs::is_empty("outside"));
}

// Folders get their modes and times at the end, deepest first: a folder
// that will be read-only still takes its contents, and writing them does
// not change the time it gets.
TEST(FolderPlace, FoldersGetModesAndTimesAfterTheirContents) {
    TempDir dir;
    Place p;
    p.Folder.MakeFolder("out/top/", Attributes(TEntryKind::Folder, 0555, 1000000000), p.Report);
    // "inner" is made inside "top", which will end without the right to write; that works because
    // the mode 0555 is held back until FinishFolders.
    p.Folder.MakeFolder("out/top/inner/", Attributes(TEntryKind::Folder, 0500, 1100000000), p.Report);
    p.Folder.MakeFolder("out/plain/", Attributes(TEntryKind::Folder, std::nullopt, std::nullopt), p.Report);
    ASSERT_TRUE(p.Put("top/inner/f", "f", Attributes(TEntryKind::File, 0644, std::nullopt)));
    ASSERT_TRUE(p.Put("top/g", "g", Attributes(TEntryKind::File, 0644, std::nullopt)));
    // Everything is written by now. Had the times been set earlier, adding "inner" and "g" would
    // have moved the time of "top" to the present.
    p.Folder.FinishFolders();
    EXPECT_EQ(p.Messages, std::vector<std::string>{});
    EXPECT_EQ(LinkStat("out/top").st_mode & 07777, 0555u);
    EXPECT_EQ(LinkStat("out/top").st_mtime, 1000000000);
    EXPECT_EQ(LinkStat("out/top/inner").st_mode & 07777, 0500u);
    EXPECT_EQ(LinkStat("out/top/inner").st_mtime, 1100000000);
    EXPECT_EQ(ReadFile("out/top/inner/f"), BytesOf("f"));
    // Without the right to write in a folder an ordinary user cannot delete what it holds, so both
    // get it back before the temporary folder is cleared. This follows the checks, which need the
    // modes as they were set.
    fs::permissions("out/top", fs::perms::owner_all);
    fs::permissions("out/top/inner", fs::perms::owner_all);
}

TEST(FolderPlace, AFileWhereAFolderIsWantedFailsAsBefore) {
    TempDir dir;
    fs::create_directory("out");
    WriteFile("out/file", "f");
    fs::create_directory("out/folder");
    Place p;
    // A file stands where the path needs a folder, and in the next line a folder stands where the
    // file should go. Both fail in Open, so no data is sent.
    EXPECT_FALSE(p.Put("file/x", "x", Attributes(TEntryKind::File, 0644, std::nullopt)));
    EXPECT_FALSE(p.Put("folder", "x", Attributes(TEntryKind::File, 0644, std::nullopt)));
    p.Folder.MakeFolder("out/file/", Attributes(TEntryKind::Folder, 0755, std::nullopt), p.Report);
    // Each failure leaves one message, and the folder over an existing file gets the same one as
    // the path through it.
    EXPECT_EQ(p.Messages, (std::vector<std::string>{"path not valid or not found", "access denied",
                                                    "path not valid or not found"}));
}

}  // namespace
