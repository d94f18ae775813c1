/*
 * Checks the file layer that accepts DOS-style paths on the host system: expanding names, finding
 * the real spelling of a path, result codes and wildcard search. Most tests start with a TempDir,
 * which makes an empty folder current, so the relative names they use resolve there.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/file.h"
#include "platform/file_search.h"
#include "platform/path.h"
#include "tests/support/test_support.h"

namespace {

using testing_support::TempDir;
using testing_support::WriteFile;

std::string InPartsForm(const std::string& systemPath) {
    std::string s = systemPath;
    for (char& c : s)
        if (c == '/') c = '\\';
    return s;
}

TEST(ExpandFileName, JoinsTheCurrentFolderAndResolvesDots) {
    TempDir dir;
    // Asked after TempDir has switched folders, so it names the temporary one.
    const std::string here = InPartsForm(std::filesystem::current_path().string());
    EXPECT_EQ(platform::ExpandFileName("a.txt"), here + "\\a.txt");
    // Both separators are taken: sub and the .. after it cancel out, the single dot drops, and
    // b\c.txt remains.
    EXPECT_EQ(platform::ExpandFileName("sub/../b\\.\\c.txt"), here + "\\b\\c.txt");
    EXPECT_EQ(platform::ExpandFileName("/x/y/../z"), "\\x\\z");
    EXPECT_EQ(platform::ExpandFileName("C:\\A\\..\\B"), "C:\\B");
}

TEST(SystemPath, FindsComponentsRegardlessOfCase) {
    TempDir dir;
    std::filesystem::create_directory("Books");
    WriteFile("Books/Matthew.txt", "x");
    EXPECT_EQ(platform::SystemPath("BOOKS\\MATTHEW.TXT"), "Books/Matthew.txt");
    // Books takes its spelling from the disk; new.txt does not exist, so it stays as written.
    EXPECT_EQ(platform::SystemPath("books/new.txt"), "Books/new.txt");
    EXPECT_EQ(platform::SystemPath("C:\\x"), std::nullopt);
}

TEST(File, ResultCodesDistinguishFileFromPath) {
    TempDir dir;
    platform::File f;
    f.OpenRead("missing.zip");
    EXPECT_EQ(platform::IOResult(), platform::io::FileNotFound);
    // Reading clears the code, so a caller that needs it twice must keep a copy.
    EXPECT_EQ(platform::IOResult(), 0) << "reading the code resets it";
    f.OpenRead("nofolder\\missing.zip");
    EXPECT_EQ(platform::IOResult(), platform::io::PathNotFound);
    f.Create("C:\\out.txt");
    EXPECT_EQ(platform::IOResult(), platform::io::PathNotFound);
    std::filesystem::create_directory("folder");
    f.Create("folder");
    EXPECT_EQ(platform::IOResult(), platform::io::AccessDenied);
}

TEST(File, ReadingAClosedFileThrows) {
    platform::File f;
    std::uint8_t b;
    EXPECT_THROW(f.Read(&b, 1), platform::EInOutError);
    EXPECT_THROW(f.Write(&b, 1), platform::EInOutError);
    EXPECT_THROW(f.Position(), platform::EInOutError);
}

TEST(FindFirst, FoldersFilesAndWildcards) {
    TempDir dir;
    std::filesystem::create_directory("out");
    WriteFile("b.txt", "x");
    WriteFile("a.TXT", "x");
    WriteFile(".hidden.txt", "x");
    auto folder = platform::FindFirst("OUT");
    ASSERT_TRUE(folder);
    EXPECT_TRUE(folder->IsFolder);
    auto first = platform::FindFirst("*.txt");
    ASSERT_TRUE(first);
    // The match ignores case. b.txt was written first and .hidden.txt sorts before a.TXT, so this
    // answer shows that neither creation order nor the dot file decides.
    EXPECT_EQ(first->Name, "a.TXT");
    EXPECT_FALSE(first->IsFolder);
    EXPECT_TRUE(platform::FindFirst("."));
    EXPECT_TRUE(platform::FindFirst(".."));
    EXPECT_FALSE(platform::FindFirst("*.zip"));
    EXPECT_FALSE(platform::FindFirst("C:"));
}

}  // namespace
