// The later methods on the command line, in archives that other tools
// write: Info-ZIP zip, Python's zipfile (to a file, and to a pipe, which
// puts the sizes after the data), 7-Zip, and a zstd frame of the zstd
// command put in an entry by hand. Each archive is tested and extracted,
// then tested with its first entry's stream garbled and with its stored
// CRC wrong. A test whose tool is missing is skipped.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "tests/support/test_support.h"
#include "tests/tools/cli_run.h"

namespace {

using namespace testing_support;
using namespace cli_testing;
namespace fs = std::filesystem;

// A Python program that writes one.txt and two.txt with zipfile's method
// Method to the file Target, or to standard output (a pipe) when "-".
std::string PythonZip(const std::string& method, const std::string& target) {
    const std::string out = target == "-" ? "sys.stdout.buffer" : "'" + target + "'";
    return "python3 -c \"import sys, zipfile; z = zipfile.ZipFile(" + out + ", 'w', zipfile." + method +
           "); z.write('one.txt'); z.write('two.txt'); z.close()\"" + (target == "-" ? " | cat > a.zip" : "");
}

struct Maker {
    const char* Name;
    const char* Program;  // the tool that must be installed
    std::string Command;  // writes a.zip of one.txt and two.txt; empty: the zstd entry made here
    uint16_t Method;
    const char* Label;    // the method as the listing names it
    bool SizesInHeader;   // the local header gives the CRC and sizes (else a descriptor after the data)
};

const Maker Makers[] = {
    {"ZipBzip2", "zip", "zip -q -Z bzip2 a.zip one.txt two.txt", 12, "BZip2", true},
    {"PythonBzip2", "python3", PythonZip("ZIP_BZIP2", "a.zip"), 12, "BZip2", true},
    {"PythonLzma", "python3", PythonZip("ZIP_LZMA", "a.zip"), 14, "LZMA", true},
    {"PythonBzip2ToAPipe", "python3", PythonZip("ZIP_BZIP2", "-"), 12, "BZip2", false},
    {"PythonLzmaToAPipe", "python3", PythonZip("ZIP_LZMA", "-"), 14, "LZMA", false},
    {"SevenZipBzip2", "7zz", "7zz a -tzip -mm=BZip2 a.zip one.txt two.txt >/dev/null", 12, "BZip2", true},
    {"SevenZipLzma", "7zz", "7zz a -tzip -mm=LZMA a.zip one.txt two.txt >/dev/null", 14, "LZMA", true},
    {"SevenZipXz", "7zz", "7zz a -tzip -mm=XZ a.zip one.txt two.txt >/dev/null", 95, "XZ", true},
    {"ZstdCommandByHand", "zstd", "", 93, "Zstd", true},
};

Bytes Text(std::size_t lines) {
    std::string text;
    for (std::size_t k = 0; k < lines; ++k)
        text += "line " + std::to_string(k * 7919 % 1000) + " of the text, word " + std::to_string(k % 13) + "\n";
    return BytesOf(text);
}

// The zstd command's frame of each file, each an entry of method 93 with
// its sizes and CRC in the header.
void ZipOfZstdFrames() {
    std::vector<writers::ZipEntry> entries;
    for (const std::string name : {"one.txt", "two.txt"}) {
        ASSERT_EQ(std::system(("zstd -q -19 -c " + name + " > frame.zst").c_str()), 0);
        const Bytes original = ReadFile(name);
        entries.push_back(writers::PackedEntry(name, 93, 0, original, ReadFile("frame.zst")));
    }
    fs::remove("frame.zst");
    WriteFile("a.zip", writers::BuildZip(entries));
}

// Where the first entry's data start.
std::size_t FirstData(const Bytes& archive) {
    return 30 + (archive[26] | archive[27] << 8) + (archive[28] | archive[29] << 8);
}

class LaterMethodArchive : public ::testing::TestWithParam<Maker> {
protected:
    void SetUp() override {
        if (!HasProgram(GetParam().Program)) GTEST_SKIP() << GetParam().Program << " is not installed";
        WriteFile("one.txt", Text(3000));
        WriteFile("two.txt", BytesOf("the second entry\n"));
        if (GetParam().Command.empty()) {
            ZipOfZstdFrames();
        } else {
            ASSERT_EQ(std::system(GetParam().Command.c_str()), 0) << GetParam().Command;
        }
        archive_ = ReadFile("a.zip");
        ASSERT_EQ(archive_[8] | archive_[9] << 8, GetParam().Method);
        ASSERT_EQ((archive_[6] & 0x08) == 0, GetParam().SizesInHeader);
    }
    TempDir dir_;
    Bytes archive_;
};

TEST_P(LaterMethodArchive, TestsAndExtractsByteForByte) {
    const CliResult tested = RunTqunzip({"-t", "a.zip"});
    EXPECT_EQ(tested.Status, 0) << tested.Err;
    EXPECT_EQ(tested.Err, "");
    EXPECT_EQ(LinesOf(tested.Out), (std::vector<std::string>{"Archive:  a.zip",
                                                             "    testing: one.txt                  OK",
                                                             "    testing: two.txt                  OK",
                                                             "No errors detected in compressed data of a.zip."}));
    const CliResult extracted = RunTqunzip({"a.zip", "-d", "out"});
    EXPECT_EQ(extracted.Status, 0) << extracted.Err;
    EXPECT_EQ(ReadFile("out/one.txt"), ReadFile("one.txt"));
    EXPECT_EQ(ReadFile("out/two.txt"), ReadFile("two.txt"));
    const CliResult listed = RunTqunzip({"-l", "a.zip"});
    EXPECT_EQ(listed.Status, 0) << listed.Err;
    EXPECT_NE(listed.Out.find(std::string("  ") + GetParam().Label + " "), std::string::npos) << listed.Out;
}

// Garbage amid the first stream: a message and status 2, the same from a
// test and an extraction; no crash.
TEST_P(LaterMethodArchive, AGarbledStreamIsReported) {
    Bytes damaged = archive_;
    const std::size_t data = FirstData(damaged);
    for (std::size_t k = data + 200; k < data + 240; ++k) damaged[k] = static_cast<uint8_t>(k * 89);
    WriteFile("a.zip", damaged);
    const CliResult tested = RunTqunzip({"-t", "a.zip"});
    EXPECT_EQ(tested.Status, 2) << tested.Err;
    EXPECT_NE(tested.Err.find("one.txt"), std::string::npos) << tested.Err;
    const CliResult extracted = RunTqunzip({"a.zip", "-d", "out"});
    EXPECT_EQ(extracted.Status, 2) << extracted.Err;
    EXPECT_EQ(extracted.Err, tested.Err);
}

// A stored CRC that the output does not match is reported by name.
TEST_P(LaterMethodArchive, AWrongCrcIsReported) {
    Bytes damaged = archive_;
    if (GetParam().SizesInHeader) {
        // The CRC of the local header and of the first central record.
        damaged[14] ^= 0x01;
        const Bytes central{0x50, 0x4B, 0x01, 0x02};
        const auto at = std::search(damaged.begin(), damaged.end(), central.begin(), central.end());
        ASSERT_NE(at, damaged.end());
        at[16] ^= 0x01;
    } else {
        // The first descriptor: its signature, then the CRC.
        const Bytes signature{0x50, 0x4B, 0x07, 0x08};
        const auto at = std::search(damaged.begin(), damaged.end(), signature.begin(), signature.end());
        ASSERT_NE(at, damaged.end());
        at[4] ^= 0x01;
    }
    WriteFile("a.zip", damaged);
    const CliResult tested = RunTqunzip({"-t", "a.zip"});
    EXPECT_EQ(tested.Status, 2);
    EXPECT_NE(tested.Err.find("file one.txt has a bad CRC!"), std::string::npos) << tested.Err;
    EXPECT_NE(tested.Out.find("testing: two.txt                  OK"), std::string::npos) << tested.Out;
}

// A run of tqunzip -t under a limit of 400 MB of address space, which the
// sanitizers' shadow memory alone passes: its status and standard error.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool Sanitized = true;
#else
constexpr bool Sanitized = false;
#endif

CliResult TestWithLittleMemory(const std::string& archive) {
    const std::string command =
        "ulimit -v 400000 && LC_ALL=C.UTF-8 LC_MESSAGES= LANG= '" TQUNZIP_PATH "' -t '" + archive +
        "' >/dev/null 2>limited-err.txt";
    const int raw = std::system(command.c_str());
    const Bytes err = ReadFile("limited-err.txt");
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, "", std::string(err.begin(), err.end())};
}

// A dictionary that cannot be had, or that is past the decoders' memory
// limit, is reported as memory run out, not as damage; a forged dictionary
// size in LZMA properties, larger than the entry's output can use, costs no
// memory at all.
TEST(LaterMethodsMemory, ADictionaryThatCannotBeHadIsReportedAndAForgedOneCostsNothing) {
    if (Sanitized) GTEST_SKIP() << "a limit of the address space stops the sanitizers";
    if (!HasProgram("python3")) GTEST_SKIP() << "python3 is not installed";
    TempDir dir;
    WriteFile("one.txt", Text(300));
    WriteFile("two.txt", BytesOf("the second entry\n"));
    // An xz stream whose block header asks for a dictionary of 1.5 GiB
    // (LZMA2 dictionary code 37), its CRC-32 made anew.
    ASSERT_EQ(std::system("python3 -c \"import lzma, struct, sys, zlib\n"
                          "b = bytearray(lzma.compress(open('one.txt', 'rb').read(), format=lzma.FORMAT_XZ))\n"
                          "size = (b[12] + 1) * 4\n"
                          "at = b.index(b'\\x21\\x01', 14) + 2\n"
                          "b[at] = 37\n"
                          "b[12 + size - 4:12 + size] = struct.pack('<I', zlib.crc32(b[12:12 + size - 4]))\n"
                          "sys.stdout.buffer.write(b)\" > one.xz"),
              0);
    const Bytes original = ReadFile("one.txt");
    WriteFile("big.zip", writers::BuildZip({writers::PackedEntry("one.txt", 95, 0, original, ReadFile("one.xz"))}));
    // More than the decoders' limit of 1 GiB: refused, whatever memory the machine has.
    const CliResult ample = RunTqunzip({"-t", "big.zip"});
    EXPECT_EQ(ample.Status, 2);
    EXPECT_NE(ample.Err.find("not enough memory to unpack one.txt!"), std::string::npos) << ample.Err;
    const CliResult big = TestWithLittleMemory("big.zip");
    EXPECT_EQ(big.Status, 2);
    EXPECT_NE(big.Err.find("not enough memory to unpack one.txt!"), std::string::npos) << big.Err;
    ASSERT_EQ(std::system(PythonZip("ZIP_LZMA", "lzma.zip").c_str()), 0);
    Bytes lzma = ReadFile("lzma.zip");
    const std::size_t properties = FirstData(lzma) + 4;
    for (std::size_t k = 1; k <= 4; ++k) lzma[properties + k] = 0xFF;
    WriteFile("lzma.zip", lzma);
    const CliResult forged = TestWithLittleMemory("lzma.zip");
    EXPECT_EQ(forged.Status, 0) << forged.Err;
}

INSTANTIATE_TEST_SUITE_P(Makers, LaterMethodArchive, ::testing::ValuesIn(Makers),
                         [](const ::testing::TestParamInfo<Maker>& info) { return std::string(info.param.Name); });

}  // namespace
