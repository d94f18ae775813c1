/*
 * Runs the built tqunzip program through the shell and judges it by its exit status, its stderr
 * and the files it leaves behind. Each test makes a TempDir first, because archives, output
 * folders and the captured stderr.txt all use relative names. RunTqunzip does the running; the
 * archives come either from the system's zip command or from BuildZip.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <random>

#include "test_support.h"

namespace {

using namespace testing_support;

struct CommandResult {
    int Status;
    std::string Stderr;
};

// Runs tqunzip with Arguments in the current folder.
CommandResult RunTqunzip(const std::string& arguments) {
    // The shell parses the arguments, so a caller must quote wildcards itself. Only stderr is
    // captured; stdout passes through.
    const std::string command = std::string(TQUNZIP_PATH) + " " + arguments + " 2>stderr.txt";
    const int raw = std::system(command.c_str());
    const Bytes err = ReadFile("stderr.txt");
    std::filesystem::remove("stderr.txt");
    // A program that did not exit normally, such as one killed by a signal, gives -1, which no
    // expected status equals.
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, std::string(err.begin(), err.end())};
}

Bytes RandomBytes(std::size_t n, unsigned seed) {
    std::mt19937 gen(seed);
    Bytes out(n);
    for (auto& b : out) b = static_cast<uint8_t>(gen());
    return out;
}

TEST(Tqunzip, ExtractsAnArchiveFromAnIndependentWriterByteForByte) {
    TempDir dir;
    std::filesystem::create_directory("in");
    std::filesystem::create_directory("out");
    const std::vector<std::pair<std::string, Bytes>> files = {
        {"text.txt", BytesOf("Line one\r\nLine two\r\n")},
        {"random.bin", RandomBytes(50000, 7)},
        {"empty.dat", {}},
        {"edge.bin", RandomBytes(8193, 8)},
    };
    for (const auto& [name, data] : files) WriteFile("in/" + name, data);
    // The cd happens in the child shell, so the test's own folder stays put and peer.zip lands
    // beside "in". The option -0 stores the data uncompressed.
    ASSERT_EQ(std::system("cd in && zip -q -0 ../peer.zip text.txt random.bin empty.dat edge.bin"), 0);
    const CommandResult r = RunTqunzip("peer.zip out");
    EXPECT_EQ(r.Status, 0) << r.Stderr;
    EXPECT_EQ(r.Stderr, "");
    for (const auto& [name, data] : files) EXPECT_EQ(ReadFile("out/" + name), data) << name;
}

TEST(Tqunzip, ExitStatusTellsWhatHappened) {
    TempDir dir;
    writers::ZipEntry bad = writers::StoredEntry("bad.txt", BytesOf("x"));
    // The CRC-32 of "x" is not zero, so the entry contradicts its own data.
    bad.Crc32 = 0;
    WriteFile("BAD.ZIP", writers::BuildZip({bad}));
    WriteFile("GOOD.ZIP", writers::BuildZip({writers::StoredEntry("good.txt", BytesOf("y"))}));

    // The bare name must reach GOOD.ZIP: it is upper-cased and gets the extension.
    EXPECT_EQ(RunTqunzip("good").Status, 0);
    const CommandResult reported = RunTqunzip("bad.zip");
    EXPECT_EQ(reported.Status, 1);
    EXPECT_NE(reported.Stderr.find("Soubor bad.txt má chybné CRC !"), std::string::npos) << reported.Stderr;
    // With -q the message goes, but the status still tells of the damage.
    const CommandResult quiet = RunTqunzip("-q bad.zip");
    EXPECT_EQ(quiet.Status, 1);
    EXPECT_EQ(quiet.Stderr, "");
    const CommandResult missing = RunTqunzip("missing.zip");
    EXPECT_EQ(missing.Status, 2);
    EXPECT_EQ(missing.Stderr, "Soubor nebyl nalezen\n");
    // Status 64 stands for wrong usage, here no archive name and then an unknown option.
    EXPECT_EQ(RunTqunzip("").Status, 64);
    EXPECT_EQ(RunTqunzip("-x good.zip").Status, 64);
    EXPECT_EQ(RunTqunzip("--help").Status, 0);
}

TEST(Tqunzip, FileSpecsSelectEntries) {
    TempDir dir;
    std::filesystem::create_directory("out");
    WriteFile("A.ZIP", writers::BuildZip({writers::StoredEntry("a.txt", BytesOf("a")),
                                          writers::StoredEntry("b.doc", BytesOf("b")),
                                          writers::StoredEntry("c.txt", BytesOf("c"))}));
    // The existing folder "out" becomes the destination, and the remaining arguments are specs. An
    // entry is extracted if either spec matches it, so only a.txt stays out.
    EXPECT_EQ(RunTqunzip("A.ZIP out '*.doc' c.txt").Status, 0);
    EXPECT_FALSE(Exists("out/a.txt"));
    EXPECT_TRUE(Exists("out/b.doc"));
    EXPECT_TRUE(Exists("out/c.txt"));
}

}  // namespace
