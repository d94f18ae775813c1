// Extraction on the command line: folders and folder entries, names in code
// page 437 and in UTF-8, the destination, the choice of entries, the
// archive's name, and names that must not be written.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/test_support.h"
#include "tests/tools/cli_run.h"
#include "tools/writers/legacy_methods.h"

namespace {

using namespace testing_support;
using namespace cli_testing;
namespace fs = std::filesystem;
using Tree = std::set<std::string>;

// Flag bit 11 (0x0800) declares the name to be UTF-8. Without it StoredEntry's names are read as
// code page 437 in these tests.
writers::ZipEntry Utf8Entry(const std::string& name, const Bytes& data) {
    writers::ZipEntry e = writers::StoredEntry(name, data);
    e.Flags = 0x0800;
    return e;
}

// The lines are numbered, so the text compresses well but does not merely repeat itself. The same
// arguments give the same bytes, which lets a test build the expected content a second time
// instead of keeping it.
Bytes Text(const std::string& seed, std::size_t copies) {
    std::string text;
    for (std::size_t k = 0; k < copies; ++k) text += seed + std::to_string(k) + "\n";
    return BytesOf(text);
}

TEST(Extract, MakesTheFoldersOfTheEntriesAndNamesCodePage437AsUtf8) {
    TempDir dir;
    // Without -d the files go into the current folder. The archive is read from the fixtures'
    // folder, so the tree compared below holds nothing but what was extracted.
    const CliResult r = RunTqunzip({FixturePath("legacy/sc-Zip.implode.zip")});
    EXPECT_EQ(r.Status, 0) << r.Err;
    EXPECT_EQ(r.Err, "");
    EXPECT_EQ(r.Out, "");
    // 0xE2 0xA5 0xE1 0xE2 in code page 437.
    EXPECT_EQ(TreeOf("."), (Tree{"EXE/", "EXE/TEST.EXE", "JPG/", "JPG/TEST.JPG", "ΓÑßΓ.txt"}));
    // The sizes show that each file came out whole, not merely that it was created.
    EXPECT_EQ(fs::file_size("EXE/TEST.EXE"), 45056u);
    EXPECT_EQ(fs::file_size("JPG/TEST.JPG"), 40372u);
    EXPECT_EQ(fs::file_size("ΓÑßΓ.txt"), 15498u);
}

TEST(Extract, FolderEntriesBackslashesAndBothKindsOfNamesIntoANewDestination) {
    TempDir dir;
    // Each text goes through another old method below, 1 (shrunk) and 6 (imploded), so the
    // contents check the decoders as well as the names.
    const Bytes shrunk = Text("shrunk line ", 200), imploded = Text("imploded line ", 300);
    WriteFile("names.zip",
              writers::BuildZip({writers::StoredEntry("docs\\", {}),
                                 writers::CompressedEntry("docs\\a.txt", shrunk, 1),
                                 writers::CompressedEntry("deep/er/b.txt", imploded, 6, 6),
                                 writers::StoredEntry("empty/", {}),
                                 writers::StoredEntry("\x80\x9A\xE1.txt", BytesOf("cp437")),
                                 Utf8Entry("P\xC5\x99\xC3\xADli\xC5\xA1.txt", BytesOf("utf-8")),
                                 Utf8Entry("bad\xFF.txt", BytesOf("not utf-8"))}));
    // Neither "new" nor "new/out" exists yet; both levels have to be made.
    const CliResult r = RunTqunzip({"names.zip", "-d", "new/out"});
    EXPECT_EQ(r.Status, 0) << r.Err;
    // The bytes 0x80, 0x9A and 0xE1 are Ç, Ü and ß in code page 437. The last name claims UTF-8,
    // but 0xFF cannot occur in UTF-8, so it is read as code page 437 after all, where 0xFF is the
    // no-break space U+00A0. The entry "docs\" counts as a folder because its backslash is taken
    // as a slash.
    EXPECT_EQ(TreeOf("new/out"), (Tree{"docs/", "docs/a.txt", "deep/", "deep/er/", "deep/er/b.txt", "empty/",
                                       "ÇÜß.txt", "Příliš.txt", "bad\u00A0.txt"}));
    EXPECT_EQ(ReadFile("new/out/docs/a.txt"), shrunk);
    EXPECT_EQ(ReadFile("new/out/deep/er/b.txt"), imploded);
    EXPECT_EQ(ReadFile("new/out/Příliš.txt"), BytesOf("utf-8"));
}

// Info-ZIP's zip deflates, writes folder entries, and on this system
// stores names as the system gives them, UTF-8, without flag bit 11: the
// central directory says a Unix system made them, so they are read as UTF-8.
// Its encrypted entries are refused.
TEST(Extract, ArchiveOfInfoZip) {
    if (!HasProgram("zip")) GTEST_SKIP() << "zip is not installed";
    TempDir dir;
    // The innermost folder holds nothing, so it can come out only through a folder entry of its
    // own.
    fs::create_directories("src/sub/empty");
    WriteFile("src/sub/plain.txt", Text("plain ", 50));
    WriteFile("src/top.bin", Text("top ", 3000));
    WriteFile("src/žluť.txt", BytesOf("z"));
    // zip runs inside src so that the stored paths do not begin with "src/". The UTF-8 locale lets
    // it read the name with letters outside ASCII.
    ASSERT_EQ(std::system("cd src && LC_ALL=C.UTF-8 zip -q -r ../peer.zip ."), 0);
    // Here -d and its folder stand before the archive's name; the other tests put them after it.
    const CliResult r = RunTqunzip({"-d", "out", "peer.zip"});
    EXPECT_EQ(r.Status, 0) << r.Err;
    EXPECT_EQ(TreeOf("out"), (Tree{"sub/", "sub/empty/", "sub/plain.txt", "top.bin", "žluť.txt"}));
    EXPECT_EQ(ReadFile("out/sub/plain.txt"), Text("plain ", 50));
    EXPECT_EQ(ReadFile("out/top.bin"), Text("top ", 3000));
    ASSERT_EQ(std::system("cd src && zip -q -P secret ../locked.zip top.bin"), 0);
    const CliResult locked = RunTqunzip({"locked.zip", "-d", "out2"});
    // An archive with nothing but encrypted entries ends with 81, the status unzip uses for
    // entries it cannot decrypt or decompress.
    EXPECT_EQ(locked.Status, 81);
    EXPECT_EQ(locked.Err, "file top.bin is encrypted. Skipping ...\n");
    // The refusal has to come before the file is created, or an empty top.bin would be left
    // behind.
    EXPECT_FALSE(Exists("out2/top.bin"));
    // Written to a pipe, the encrypted entry's sizes follow its data; the
    // central directory gives them, and it is refused as any encrypted entry.
    ASSERT_EQ(std::system("cd src && zip -q -P secret - top.bin | cat > ../piped-locked.zip"), 0);
    const CliResult piped = RunTqunzip({"piped-locked.zip", "-d", "out3"});
    EXPECT_EQ(piped.Status, 81);
    EXPECT_EQ(piped.Err, "file top.bin is encrypted. Skipping ...\n");
    EXPECT_FALSE(Exists("out3/top.bin"));
}

// One row of the table: the arguments put between the archive and the destination, and the full
// outcome. Expected also lists the parent folders that the chosen files bring with them, since
// TreeOf reports them.
struct SelectionCase {
    std::vector<std::string> Arguments;  // after the archive
    Tree Expected;
    int Status;
    std::string Err;
};
class Selection : public ::testing::TestWithParam<SelectionCase> {};

TEST_P(Selection, PatternsMatchWholePathsWithoutRegardToCase) {
    TempDir dir;
    // The second name has a backslash and capitals, the third a slash and small letters, so a
    // pattern for one folder shows whether separators and case are both evened out.
    WriteFile("sel.zip", writers::BuildZip({writers::StoredEntry("a.txt", BytesOf("a")),
                                            writers::StoredEntry("Docs\\Guide.TXT", BytesOf("g")),
                                            writers::StoredEntry("docs/old/x.doc", BytesOf("x")),
                                            writers::StoredEntry("b.doc", BytesOf("b"))}));
    std::vector<std::string> arguments = {"sel.zip"};
    arguments.insert(arguments.end(), GetParam().Arguments.begin(), GetParam().Arguments.end());
    // The destination comes last, so in the rows with -x it also checks that an option ends the
    // list of excluded names.
    arguments.insert(arguments.end(), {"-d", "out"});
    const CliResult r = RunTqunzip(arguments);
    EXPECT_EQ(r.Status, GetParam().Status) << r.Err;
    EXPECT_EQ(TreeOf("out"), GetParam().Expected);
    EXPECT_EQ(r.Err, GetParam().Err);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Selection,
    ::testing::Values(
        SelectionCase{{}, {"a.txt", "Docs/", "Docs/Guide.TXT", "docs/", "docs/old/", "docs/old/x.doc", "b.doc"}, 0, ""},
        SelectionCase{{"*.txt"}, {"a.txt", "Docs/", "Docs/Guide.TXT"}, 0, ""},
        SelectionCase{{"DOCS/*"}, {"Docs/", "Docs/Guide.TXT", "docs/", "docs/old/", "docs/old/x.doc"}, 0, ""},
        SelectionCase{{"docs\\guide.txt"}, {"Docs/", "Docs/Guide.TXT"}, 0, ""},
        SelectionCase{{"?.*"}, {"a.txt", "b.doc"}, 0, ""},
        SelectionCase{{"-x", "*.doc"}, {"a.txt", "Docs/", "Docs/Guide.TXT"}, 0, ""},
        SelectionCase{{"*", "-x", "docs/*", "*.txt"}, {"b.doc"}, 0, ""},
        SelectionCase{{"-x", "none"}, {"a.txt", "Docs/", "Docs/Guide.TXT", "docs/", "docs/old/", "docs/old/x.doc",
                                       "b.doc"}, 0, "caution: excluded filename not matched:  none\n"},
        SelectionCase{{"a.txt", "none"}, {"a.txt"}, 1, "caution: filename not matched:  none\n"},
        SelectionCase{{"none", "*.zip"}, {}, 11,
                      "caution: filename not matched:  none\ncaution: filename not matched:  *.zip\n"}));

TEST(Extract, ArchiveIsFoundWithZipAddedAsUnzipFindsIt) {
    TempDir dir;
    WriteFile("lower.zip", writers::BuildZip({writers::StoredEntry("l.txt", BytesOf("l"))}));
    WriteFile("UPPER.ZIP", writers::BuildZip({writers::StoredEntry("u.txt", BytesOf("u"))}));
    // "lower" is found as lower.zip and "UPPER" as UPPER.ZIP. No file has the bare name, so the
    // added ending is what finds them.
    EXPECT_EQ(RunTqunzip({"lower", "-d", "o"}).Status, 0);
    EXPECT_EQ(RunTqunzip({"UPPER", "-d", "o"}).Status, 0);
    EXPECT_EQ(TreeOf("o"), (Tree{"l.txt", "u.txt"}));
    // A folder of the name given is no archive: the file with .zip added is.
    fs::create_directory("both");
    WriteFile("both.zip", writers::BuildZip({writers::StoredEntry("b.txt", BytesOf("b"))}));
    const CliResult folder = RunTqunzip({"both", "-d", "o"});
    EXPECT_EQ(folder.Status, 0) << folder.Err;
    EXPECT_EQ(ReadFile("o/b.txt"), BytesOf("b"));
    // The message lists the names that were tried, in their order: as given, with .zip, with .ZIP.
    const CliResult missing = RunTqunzip({"missing", "-d", "o"});
    EXPECT_EQ(missing.Status, 9);
    EXPECT_EQ(missing.Err, "cannot find or open missing, missing.zip or missing.ZIP.\n");
    EXPECT_FALSE(Exists("o/missing"));
}

// Names that would leave the destination, and names that no file can take
// or that would be cut short, are reported and skipped; the other entries
// come out, and nothing is written outside the destination.
TEST(Extract, RefusesNamesThatLeaveTheDestinationOrNoFileCanTake) {
    TempDir dir;
    // The extraction runs one level down, with its destination a level below that. "../up.txt"
    // would land in box and so show up in the tree taken from the outer folder.
    fs::create_directory("box");
    WriteFile("box/names.zip",
              writers::BuildZip({writers::StoredEntry("../up.txt", BytesOf("1")),
                                 writers::StoredEntry("sub\\..\\..\\up2.txt", BytesOf("2")),
                                 writers::StoredEntry("/abs.txt", BytesOf("3")),
                                 writers::StoredEntry("C:drive.txt", BytesOf("4")),
                                 writers::StoredEntry(std::string("zero\0byte.txt", 13), BytesOf("5")),
                                 writers::StoredEntry("dir/.", BytesOf("6")),
                                 writers::StoredEntry(std::string(200, '\xE1') + ".txt", BytesOf("7")),
                                 writers::StoredEntry("ok.txt", BytesOf("8"))}));
    // "out" is relative, so the destination becomes box/out; the step back is needed for the tree
    // below to begin at "box/".
    fs::current_path("box");
    const CliResult r = RunTqunzip({"names.zip", "-d", "out"});
    fs::current_path("..");
    EXPECT_EQ(r.Status, 1);
    // The stored name has 204 bytes, but each 0xE1 becomes ß, two bytes in UTF-8, so the file name
    // would need 404. That is more than the 255 bytes common file systems allow, and the length
    // counts after the conversion.
    const std::string longName = [] {
        std::string s;
        for (int k = 0; k < 200; ++k) s += "ß";
        return s + ".txt";
    }();
    // The messages come in the order of the entries and show the name as it was understood:
    // backslashes as slashes, the zero byte as "^@". A drive letter is refused like an absolute
    // path.
    EXPECT_EQ(LinesOf(r.Err), (std::vector<std::string>{
                                  "../up.txt: the name leads outside the destination folder; skipped",
                                  "sub/../../up2.txt: the name leads outside the destination folder; skipped",
                                  "/abs.txt: the name leads outside the destination folder; skipped",
                                  "C:drive.txt: the name leads outside the destination folder; skipped",
                                  "zero^@byte.txt: not usable as a file name; skipped",
                                  "dir/.: not usable as a file name; skipped",
                                  longName + ": not usable as a file name; skipped",
                              }));
    // ok.txt is the last entry, so its presence shows that none of the refusals stopped the run.
    EXPECT_EQ(TreeOf("."), (Tree{"box/", "box/names.zip", "box/out/", "box/out/ok.txt"}));
    // An absolute path would not appear in the tree above, so it is looked for by itself.
    EXPECT_FALSE(Exists("/abs.txt"));
}

}  // namespace
