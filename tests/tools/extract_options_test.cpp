// The options that shape an extraction as unzip's do: -j (paths dropped),
// -u and -f (only newer entries, by date), -a (text with LF line ends) and
// -C (names matched without regard to case, as always).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>

#include "platform/file.h"
#include "tests/support/test_support.h"
#include "tests/tools/cli_run.h"
#include "tools/cli/freshness.h"

namespace {

using namespace testing_support;
using namespace cli_testing;
namespace fs = std::filesystem;

// The string is built from the whole byte range, so zero bytes and lone CRs survive and the
// comparisons are byte for byte.
std::string TextOf(const std::string& path) {
    const Bytes b = ReadFile(path);
    return std::string(b.begin(), b.end());
}

// The files under Root with what they hold; folders with nothing.
std::map<std::string, std::string> ContentsOf(const std::string& root) {
    std::map<std::string, std::string> contents;
    // TreeOf ends folders in "/", so the last character tells whether there is a file to read. An
    // empty file also maps to "", but its key has no slash, so the two stay apart.
    for (const std::string& path : TreeOf(root)) contents[path] = path.back() == '/' ? "" : TextOf(root + "/" + path);
    return contents;
}

TEST(JunkPaths, EveryFileGoesIntoTheDestinationUnderItsLastName) {
    TempDir dir;
    // The names cover what -j has to cut: a nested path, a plain name, a folder with nothing after
    // its slash, a backslash as separator, a leading ".." that goes with the rest of the path, and
    // a ".." that is itself the last part.
    WriteFile("j.zip", writers::BuildZip({writers::StoredEntry("a/b/deep.txt", BytesOf("deep")),
                                          writers::StoredEntry("top.txt", BytesOf("top")),
                                          writers::StoredEntry("empty/", {}),
                                          writers::StoredEntry("back\\slash.txt", BytesOf("slash")),
                                          writers::StoredEntry("../up.txt", BytesOf("up")),
                                          writers::StoredEntry("a/..", BytesOf("dots"))}));
    // One skipped entry is enough for status 1, although the four files come out.
    const CliResult r = RunTqunzip({"-j", "j.zip", "-d", "out"});
    EXPECT_EQ(r.Status, 1);
    // A name is refused by what is left of it: ".." would still leave the folder.
    EXPECT_EQ(r.Err, "a/..: the name leads outside the destination folder; skipped\n");
    // A folder made on the way would show here as a key ending in "/", so the map also proves that
    // none was.
    EXPECT_EQ(ContentsOf("out"), (std::map<std::string, std::string>{
                                     {"deep.txt", "deep"}, {"top.txt", "top"}, {"slash.txt", "slash"}, {"up.txt", "up"}}));

    // Members are still chosen by their whole paths, and listed by them.
    EXPECT_EQ(RunTqunzip({"-jo", "j.zip", "a/b/*", "-d", "sel"}).Status, 0);
    EXPECT_EQ(TreeOf("sel"), std::set<std::string>{"deep.txt"});
    // The two blanks before the path and the line end after it pin the whole path: a listing of
    // "deep.txt" alone would not match.
    const CliResult list = RunTqunzip({"-jl", "j.zip"});
    EXPECT_NE(list.Out.find("  a/b/deep.txt\n"), std::string::npos) << list.Out;

    // Without -d: into the current folder, and a folder entry makes nothing there.
    fs::create_directory("here");
    // The child process inherits the current folder, and that is what makes "here" the
    // destination. The way back has to come before the relative path "here" is looked up again.
    fs::current_path("here");
    // The entry "empty/" matches its argument though it writes nothing, and that counts as a
    // match: a name without one would bring a caution and status 1.
    EXPECT_EQ(RunTqunzip({"-j", "../j.zip", "empty/", "*top*"}).Status, 0);
    fs::current_path("..");
    EXPECT_EQ(TreeOf("here"), std::set<std::string>{"top.txt"});
}

// Two entries of the same last name meet as an existing file does.
TEST(JunkPaths, TheSecondEntryOfANameMeetsTheFirstsFile) {
    TempDir dir;
    WriteFile("twice.zip", writers::BuildZip({writers::StoredEntry("a/n.txt", BytesOf("first")),
                                              writers::StoredEntry("b/n.txt", BytesOf("second"))}));
    // Standard input is never a terminal here, so nobody can be asked about the second n.txt; the
    // file of the first entry stays and the run ends with 1.
    const CliResult kept = RunTqunzip({"-j", "twice.zip", "-d", "k"});
    EXPECT_EQ(kept.Status, 1);
    // The message names the entry by its stored path and the file by the place it would have
    // taken, which differ under -j.
    EXPECT_EQ(kept.Err, "b/n.txt: k/n.txt exists already; kept (-o replaces such files, -n keeps them without a message)\n");
    EXPECT_EQ(TextOf("k/n.txt"), "first");
    // With -o each entry replaces what is there, so the later one in the archive wins.
    EXPECT_EQ(RunTqunzip({"-jo", "twice.zip", "-d", "o"}).Status, 0);
    EXPECT_EQ(TextOf("o/n.txt"), "second");
}

// 2020-05-06 10:20:30 as a DOS date and time.
constexpr uint16_t EntryDate = (40 << 9) | (5 << 5) | 6;
// Seconds are stored halved to fit five bits: 30 becomes 15, and the whole is 20480 + 640 + 15 =
// 21135, or 0x528F.
constexpr uint16_t EntryTime = (10 << 11) | (20 << 5) | (30 / 2);
// The date takes the high half, giving 0x50A6528F. The cast comes before the shift because a
// uint16_t would be promoted to a signed int.
constexpr uint32_t EntryDosTime = static_cast<uint32_t>(EntryDate) << 16 | EntryTime;

// The result is dereferenced unchecked, which needs a date that exists; 6 May 2020 does.
std::time_t EntryMoment() { return *platform::TimeOfDos(EntryDosTime); }

// The entry's moment plus Seconds, and whether the entry counts as newer
// than a file of that time: a file's time is rounded up to an even second.
struct AgeCase {
    int Seconds;
    bool EntryNewer;
};
class FileAge : public ::testing::TestWithParam<AgeCase> {};

TEST_P(FileAge, DecidesWhetherTheEntryIsNewer) {
    EXPECT_EQ(tqunzip::EntryIsNewer(EntryDosTime, EntryMoment() + GetParam().Seconds), GetParam().EntryNewer);
}

// With the entry at 10:20:30, a file one second older (10:20:29) rounds up to :30 and counts as
// equally old. At -2 the file stays at :28 and at -3 it rounds from :27 to :28, so the entry is
// newer in both cases.
INSTANTIATE_TEST_SUITE_P(Table, FileAge,
                         ::testing::Values(AgeCase{-100, true}, AgeCase{-3, true}, AgeCase{-2, true},
                                           AgeCase{-1, false}, AgeCase{0, false}, AgeCase{1, false},
                                           AgeCase{2, false}));

TEST(FileAge, AnEntryDatedOnNoDayIsNeverNewer) {
    // Year 40 after 1980, month 2, day 30, with a time of midnight. The file time 0 used below
    // lies in 1970, so a mere comparison of numbers would call the entry newer.
    const uint32_t thirtiethOfFebruary = static_cast<uint32_t>((40 << 9) | (2 << 5) | 30) << 16;
    EXPECT_FALSE(tqunzip::EntryIsNewer(thirtiethOfFebruary, 0));
    // Without a file there is nothing to compare with, so an update takes the entry whatever its
    // date; freshening needs a file that is older.
    EXPECT_TRUE(tqunzip::EntryWanted(tqunzip::TFreshness::Update, thirtiethOfFebruary, std::nullopt));
    EXPECT_FALSE(tqunzip::EntryWanted(tqunzip::TFreshness::Freshen, thirtiethOfFebruary, 0));
}

// The entry is taken and returned by value, so a call can wrap StoredEntry inside the list given
// to BuildZip.
writers::ZipEntry Dated(writers::ZipEntry e) {
    e.ModDate = EntryDate;
    e.ModTime = EntryTime;
    return e;
}

void SetFileTime(const std::string& path, std::time_t when) {
    // The first element is the access time, the second the modification time. The nanoseconds are
    // zero so that no fraction of a second shifts the rounding under test.
    const timespec times[2] = {{when, 0}, {when, 0}};
    // ASSERT_EQ leaves just this function, which has to return void for it; the caller runs on
    // with the failure recorded.
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
}

// A folder with files older, as old and newer than the entries, and an
// archive whose entries all bear the same date.
class Freshness : public ::testing::Test {
protected:
    void SetUp() override {
        WriteFile("u.zip", writers::BuildZip({Dated(writers::StoredEntry("older", BytesOf("new older"))),
                                              Dated(writers::StoredEntry("odd", BytesOf("new odd"))),
                                              Dated(writers::StoredEntry("same", BytesOf("new same"))),
                                              Dated(writers::StoredEntry("newer", BytesOf("new newer"))),
                                              Dated(writers::StoredEntry("missing", BytesOf("new missing"))),
                                              Dated(writers::StoredEntry("d/", {})),
                                              Dated(writers::StoredEntry("d/in", BytesOf("new in")))}));
    }
    // Fills Folder anew.
    static void Lay(const std::string& folder) {
        // Clearing the folder first lets a test lay the same name again without leftovers of an
        // earlier run.
        fs::remove_all(folder);
        fs::create_directory(folder);
        // The ages are seconds relative to the entries. "odd" at -1 rounds up to the entries' own
        // time, so it must be left alone like "same"; "missing" and "d" are left out on purpose,
        // as new files.
        for (const auto& [name, age] : std::map<std::string, int>{{"older", -2}, {"odd", -1}, {"same", 0}, {"newer", 2}}) {
            WriteFile(folder + "/" + name, "old " + name);
            // The time is set after the write, which would otherwise stamp the file with the
            // present.
            SetFileTime(folder + "/" + name, EntryMoment() + age);
        }
    }
    TempDir dir_;
};

TEST_F(Freshness, UpdateWritesNewerEntriesAndNewFilesFreshenOnlyNewerEntries) {
    Lay("u");
    const CliResult update = RunTqunzip({"-uo", "u.zip", "-d", "u"});
    EXPECT_EQ(update.Status, 0) << update.Err;
    EXPECT_EQ(update.Err, "");
    EXPECT_EQ(ContentsOf("u"), (std::map<std::string, std::string>{{"older", "new older"},
                                                                   {"odd", "old odd"},
                                                                   {"same", "old same"},
                                                                   {"newer", "old newer"},
                                                                   {"missing", "new missing"},
                                                                   {"d/", ""},
                                                                   {"d/in", "new in"}}));
    // Laid afresh, the folder again lacks "missing" and "d/in"; freshening must make neither them
    // nor the folder "d".
    Lay("f");
    const CliResult freshen = RunTqunzip({"-fo", "u.zip", "-d", "f"});
    EXPECT_EQ(freshen.Status, 0) << freshen.Err;
    EXPECT_EQ(freshen.Err, "");
    EXPECT_EQ(ContentsOf("f"), (std::map<std::string, std::string>{
                                   {"older", "new older"}, {"odd", "old odd"}, {"same", "old same"}, {"newer", "old newer"}}));
}

// As unzip does, a newer entry replaces a file only as -o, -n and the
// question allow: without a terminal it is kept and reported.
TEST_F(Freshness, ANewerEntryIsAskedAboutLikeAnyExistingFile) {
    Lay("q");
    // Age is judged before the question is put: of the four existing files just "older" is older
    // than its entry, so there is a single message.
    const CliResult asked = RunTqunzip({"-f", "u.zip", "-d", "q"});
    EXPECT_EQ(asked.Status, 1);
    EXPECT_EQ(asked.Err, "q/older exists already; kept (-o replaces such files, -n keeps them without a message)\n");
    EXPECT_EQ(TextOf("q/older"), "old older");
    // The run before kept "older", so it is still out of date here. -n keeps it silently and with
    // status 0, while the missing files are still written.
    const CliResult never = RunTqunzip({"-un", "u.zip", "-d", "q"});
    EXPECT_EQ(never.Status, 0);
    EXPECT_EQ(TextOf("q/older"), "old older");
    EXPECT_EQ(TextOf("q/missing"), "new missing");
    // Updating and freshening exclude each other, so both together are refused with status 10.
    EXPECT_EQ(RunTqunzip({"-u", "-f", "u.zip"}).Status, 10);
}

TEST_F(Freshness, MakesWhatUnzipMakes) {
    if (!HasProgram("unzip")) GTEST_SKIP() << "unzip is not installed";
    // Each literal becomes a std::string, which the concatenation below needs. Both folders are
    // laid anew for each option, as the run before has changed them.
    for (const std::string option : {"-uo", "-fo"}) {
        Lay("tq");
        Lay("peer");
        EXPECT_EQ(RunTqunzip({option, "u.zip", "-d", "tq"}).Status, 0);
        EXPECT_EQ(std::system(("unzip -qq " + option + " u.zip -d peer").c_str()), 0);
        EXPECT_EQ(ContentsOf("tq"), ContentsOf("peer")) << option;
    }
}

// An entry that its central record calls text.
writers::ZipEntry TextEntry(const std::string& name, const std::string& text) {
    writers::ZipEntry e = writers::StoredEntry(name, BytesOf(text));
    // Bit 0 of the internal attributes marks text in the zip format; -a goes by it and not by the
    // name or the content.
    e.InternalAttributes = 1;
    return e;
}

TEST(TextLines, TextEntriesLoseTheirCrBeforeLfAndOthersStayAsStored) {
    TempDir dir;
    std::string longText;
    // About 229,000 bytes, so that pairs of CR and LF have many chances to fall on the border
    // between two blocks of data.
    for (int k = 0; k < 20000; ++k) longText += "line " + std::to_string(k) + "\r\n";
    // The length is given because the text holds a zero byte; without it the string would end
    // after five characters.
    const std::string binary = std::string("bin\r\n\0\x01\r\n", 9);
    WriteFile("a.zip", writers::BuildZip({TextEntry("dos.txt", "one\r\ntwo\r\n\tthree\rfour\r\r\n"),
                                          TextEntry("long.txt", longText),
                                          writers::StoredEntry("bin.dat", BytesOf(binary)),
                                          TextEntry("ends.txt", "end\r")}));
    const CliResult r = RunTqunzip({"-a", "a.zip", "-d", "a"});
    EXPECT_EQ(r.Status, 0) << r.Err;
    // One CR goes for each LF, and just the one directly before it: "\r\r\n" becomes "\r\n", and
    // the CR inside "three\rfour" stays.
    EXPECT_EQ(TextOf("a/dos.txt"), "one\ntwo\n\tthree\rfour\r\n");
    std::string unixText;
    for (int k = 0; k < 20000; ++k) unixText += "line " + std::to_string(k) + "\n";
    EXPECT_EQ(TextOf("a/long.txt"), unixText);
    EXPECT_EQ(TextOf("a/bin.dat"), binary);
    // A CR at the very end has no LF after it and must still be written, not held back for a byte
    // that never comes.
    EXPECT_EQ(TextOf("a/ends.txt"), "end\r");

    const CliResult piped = RunTqunzip({"-p", "-a", "a.zip", "dos.txt", "bin.dat"});
    // The two entries follow each other with no names or separators between them, and the text
    // mark is still judged entry by entry.
    EXPECT_EQ(piped.Out, "one\ntwo\n\tthree\rfour\r\n" + binary);
    EXPECT_EQ(RunTqunzip({"-p", "a.zip", "dos.txt"}).Out, "one\r\ntwo\r\n\tthree\rfour\r\r\n");
}

TEST(CaseOption, IsAcceptedAndMatchesAsWithoutIt) {
    TempDir dir;
    WriteFile("c.zip", writers::BuildZip({writers::StoredEntry("Dir/Name.TXT", BytesOf("n")),
                                          writers::StoredEntry("other", BytesOf("o"))}));
    const CliResult r = RunTqunzip({"-C", "c.zip", "dir/name.txt", "-d", "c"});
    EXPECT_EQ(r.Status, 0) << r.Err;
    // The pattern is in lower case, but the file gets the spelling stored in the archive.
    EXPECT_EQ(TreeOf("c"), (std::set<std::string>{"Dir/", "Dir/Name.TXT"}));
}

}  // namespace
