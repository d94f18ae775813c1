// tqunzip beside Info-ZIP's unzip on archives of today's tools: UTF-8 names
// without flag bit 11, names in code page 437 from a DOS host, bit-11
// names, comments, and a self-extractor's stub with and without adjusted
// offsets. Both make the same files with the same bytes, list the same
// names and sizes, and show the same comment. Skipped where a tool is
// missing. The one difference: unzip writes a DOS host's names in ISO
// 8859-1 whatever the locale, and lists them with their "\"; tqunzip
// writes the same characters in UTF-8, with "/".
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "tests/support/test_support.h"
#include "tests/tools/cli_run.h"
#include "tools/writers/zip_container.h"

namespace {

using namespace testing_support;
using namespace cli_testing;
namespace fs = std::filesystem;

// Runs a command through the shell, with a UTF-8 locale so that unzip and
// zip take names as UTF-8; its standard output.
std::string Shell(const std::string& command) {
    const int raw = std::system(("(export LC_ALL=C.UTF-8; " + command + ") >shell-out.txt 2>/dev/null").c_str());
    EXPECT_TRUE(WIFEXITED(raw)) << command;
    const Bytes out = ReadFile("shell-out.txt");
    fs::remove("shell-out.txt");
    return std::string(out.begin(), out.end());
}

// The characters of ISO 8859-1 text in UTF-8, with "/" for "\\".
std::string FromLatin1(const std::string& text) {
    std::string out;
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80) {
            out += c == '\\' ? '/' : c;
        } else {
            out += static_cast<char>(0xC0 | b >> 6);
            out += static_cast<char>(0x80 | (b & 0x3F));
        }
    }
    return out;
}

std::string AsIs(const std::string& text) { return text; }

// Every file under Root with its bytes, and every folder, by their names
// made comparable.
std::map<std::string, Bytes> Contents(const std::string& root, std::string (*name)(const std::string&) = AsIs) {
    std::map<std::string, Bytes> contents;
    for (const std::string& path : TreeOf(root))
        contents[name(path)] = path.back() == '/' ? Bytes{} : ReadFile(root + "/" + path);
    return contents;
}

// (name, size) of each row of a listing.
std::vector<std::pair<std::string, std::string>> Rows(const std::string& out, const std::regex& row,
                                                      std::string (*name)(const std::string&) = AsIs) {
    std::vector<std::pair<std::string, std::string>> rows;
    std::smatch m;
    for (const std::string& line : LinesOf(out))
        if (std::regex_match(line, m, row)) rows.emplace_back(name(m[2].str()), m[1].str());
    return rows;
}

const std::regex UnzipRow(R"(\s*(\d+)\s+\d{4}-\d\d-\d\d \d\d:\d\d   (.*))");
const std::regex TqunzipRow(R"(\s*(\d+)  \S+\s+\d+\s+-?\d+% \d{4}-\d\d-\d\d \d\d:\d\d [0-9a-f]{8}  (.*))");

// The archives, made in the current folder.
std::vector<std::string> MakeArchives() {
    fs::create_directories("src/dir/sub");
    WriteFile("src/\xC3\xBCn\xC3\xAF" "code-\xC3\xA9.txt", "unicode\n");
    WriteFile("src/dir/a.txt", std::string(3000, 'a'));
    WriteFile("src/dir/sub/run.sh", "#!/bin/sh\necho hi\n");
    Shell("cd src && zip -q -r ../unix.zip .");
    Shell("printf 'Welcome to the board\\r\\nCall again' | zip -qz unix.zip");
    Shell("7zz a -tzip bit11.zip ./src/* >/dev/null");
    // A DOS host's code page 437 names, as PKZIP wrote them.
    WriteFile("dos.zip", writers::BuildZip({writers::StoredEntry("\x81" "BER.TXT", BytesOf("dos\n")),
                                            writers::StoredEntry("DIR\\\x9A" "BER.TXT", BytesOf("in a folder\n"))},
                                           "PKZIP greeting"));
    const Bytes zip = ReadFile("unix.zip");
    Bytes sfx(4096 + zip.size(), 'M');
    std::copy(zip.begin(), zip.end(), sfx.begin() + 4096);
    WriteFile("sfx.exe", sfx);
    WriteFile("sfx-adjusted.exe", sfx);
    Shell("zip -qA sfx-adjusted.exe");
    std::vector<std::string> archives = {"unix.zip", "dos.zip", "sfx.exe", "sfx-adjusted.exe"};
    if (fs::exists("bit11.zip")) archives.push_back("bit11.zip");
    return archives;
}

TEST(CentralDirectoryPeers, UnzipAndTqunzipAgreeOnTheArchivesOfTodaysTools) {
    if (!HasProgram("unzip") || !HasProgram("zip")) GTEST_SKIP() << "unzip or zip is not installed";
    TempDir dir;
    for (const std::string& archive : MakeArchives()) {
        SCOPED_TRACE(archive);
        const CliResult ours = RunTqunzip({"-q", "-o", archive, "-d", "ours-" + archive});
        EXPECT_LE(ours.Status, 1) << ours.Err;
        Shell("unzip -qq -o " + archive + " -d theirs-" + archive);
        const auto theirName = archive == "dos.zip" ? FromLatin1 : AsIs;
        const auto contents = Contents("ours-" + archive);
        EXPECT_FALSE(contents.empty());
        EXPECT_EQ(contents, Contents("theirs-" + archive, theirName));

        EXPECT_EQ(Rows(RunTqunzip({"-l", archive}).Out, TqunzipRow),
                  Rows(Shell("unzip -l " + archive), UnzipRow, theirName));
        EXPECT_EQ(RunTqunzip({"-z", archive}).Out, Shell("unzip -z " + archive));
    }
}

}  // namespace
