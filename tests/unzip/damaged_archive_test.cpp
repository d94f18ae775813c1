// Damaged archives: every message that the reading rules give, no crash,
// nothing written outside the destination, and output bounded by what the
// headers declare.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "tests/support/test_support.h"
#include "tools/writers/legacy_methods.h"
#include "unzip/messages/messages.h"

namespace {

using namespace testing_support;
using tqzip::HexText;
using writers::StoredEntry;

const std::string DamagedHeader = "Hlava chybí nebo je poškozena u A.ZIP";
const std::string BadName = "Jméno je chybné !";

TEST(DamagedArchive, CutInsideAHeaderReadsTheRestAsOnes) {
    TempDir dir;
    const Bytes whole = writers::BuildZip({StoredEntry("a.txt", BytesOf("hello"))});
    // Kept: signature, version, flags, method, time, date, CRC and the low
    // half of CompressedSize; the rest of the header reads as 0xFF.
    WriteFile("A.ZIP", Bytes(whole.begin(), whole.begin() + 20));
    const ExtractResult r = ExtractWith("A.ZIP");
    EXPECT_TRUE(r.Completed);
    // Both lengths read as 65535; the name is 255 bytes 0xFF, selected by
    // "*.*"; the size 0xFFFF0005 is negative, so nothing is copied.
    const std::string ones(255, '\xFF');
    EXPECT_EQ(r.Messages, (std::vector<std::string>{BadName, BadName,
                                                    "Soubor " + ones + " má chybné CRC ! Uložený CRC = " +
                                                        HexText(writers::Crc32Of(BytesOf("hello"))) +
                                                        " Vypočtený CRC = 00000000h"}));
    EXPECT_TRUE(ReadFile(ones).empty());
}

TEST(DamagedArchive, ABadSignatureIsReportedAndTheRecordStillRead) {
    TempDir dir;
    Bytes archive = writers::BuildZip({StoredEntry("a.txt", BytesOf("one")), StoredEntry("b.txt", BytesOf("two"))});
    const std::size_t second = 30 + 5 + 3;
    ASSERT_EQ(archive[second], 'P');
    archive[second + 3] = 0x09;  // 50 4B 03 09
    WriteFile("A.ZIP", archive);
    const ExtractResult r = ExtractWith("A.ZIP");
    EXPECT_TRUE(r.Completed);
    EXPECT_EQ(r.Messages, std::vector<std::string>{DamagedHeader});
    EXPECT_EQ(ReadFile("a.txt"), BytesOf("one"));
    EXPECT_EQ(ReadFile("b.txt"), BytesOf("two"));
}

TEST(DamagedArchive, AnExtraFieldOver255BytesIsReportedAndPassedOver) {
    TempDir dir;
    Bytes archive = writers::BuildZip({StoredEntry("a.txt", BytesOf("data")), StoredEntry("b.txt", BytesOf("more"))});
    // ExtraLength 300, and 300 bytes of extra field after the name.
    archive[28] = 300 & 0xFF;
    archive[29] = 300 >> 8;
    archive.insert(archive.begin() + 30 + 5, 300, 0xAB);
    WriteFile("A.ZIP", archive);
    const ExtractResult r = ExtractWith("A.ZIP");
    EXPECT_EQ(r.Messages, std::vector<std::string>{BadName});
    EXPECT_EQ(ReadFile("a.txt"), BytesOf("data"));
    EXPECT_EQ(ReadFile("b.txt"), BytesOf("more"));
}

struct MethodCase {
    uint16_t Method, Flags;
};
void PrintTo(const MethodCase& c, std::ostream* os) { *os << "method " << c.Method << " flags " << c.Flags; }

class DamagedData : public ::testing::TestWithParam<MethodCase> {};

Bytes Sample() {
    std::mt19937 gen(3);
    Bytes data;
    for (int k = 0; k < 20000; ++k)
        data.push_back(gen() % 5 == 0 ? static_cast<uint8_t>(gen()) : static_cast<uint8_t>("in the beginning "[k % 17]));
    return data;
}

// The most a decoder may output for one entry. Stored data: its compressed
// size. The decoders that stop at UncompressedSize may finish a match past
// it: at most 127 + 255 + 3 bytes when reducing (factor 1), 320 + 1 when
// exploding. Shrunk data has no declared end and outputs at most one chain
// per code of at least 9 bits, each at most 8192 bytes long.
std::size_t OutputBound(uint16_t method, std::size_t compressedSize, std::size_t uncompressedSize) {
    if (method == 0) return compressedSize;
    if (method == 1) return compressedSize * 8 / 9 * 8192;
    if (method <= 5) return uncompressedSize + 127 + 255 + 3;
    return uncompressedSize + 321;
}

// Bit flips and cuts in the compressed data of one entry followed by a
// stored one: the damaged entry ends with a message, its output stays within
// its bound, and the walk goes on.
TEST_P(DamagedData, FlipsAndCutsEndWithAMessageAndBoundedOutput) {
    TempDir dir;
    const MethodCase c = GetParam();
    const Bytes data = Sample();
    const writers::ZipEntry entry = writers::CompressedEntry("d.bin", data, c.Method, c.Flags);
    const std::size_t dataStart = 30 + entry.Name.size();
    std::mt19937 gen(c.Method * 10 + c.Flags);

    std::vector<Bytes> damaged;
    for (int round = 0; round < 8; ++round) {
        Bytes archive = writers::BuildZip({entry});
        for (int k = 0; k < 3; ++k) archive[dataStart + gen() % entry.Data.size()] ^= static_cast<uint8_t>(1u << (gen() % 8));
        damaged.push_back(archive);
    }
    // Cut inside the data: early in the tree descriptions or follower sets, and further on.
    for (std::size_t cut : {std::size_t{3}, std::size_t{40}, entry.Data.size() / 2}) {
        const Bytes archive = writers::BuildZip({entry});
        damaged.emplace_back(archive.begin(), archive.begin() + static_cast<long>(dataStart + cut));
    }
    for (const Bytes& archive : damaged) {
        WriteFile("A.ZIP", archive);
        std::filesystem::remove("d.bin");
        const ExtractResult r = ExtractWith("A.ZIP");
        EXPECT_TRUE(r.Completed);
        if (ReadFile("d.bin") == data) continue;  // a flip the data did not depend on
        ASSERT_FALSE(r.Messages.empty());
        EXPECT_LE(ReadFile("d.bin").size(), OutputBound(c.Method, entry.Data.size(), data.size()));
    }
}

INSTANTIATE_TEST_SUITE_P(EveryMethod, DamagedData,
                         ::testing::Values(MethodCase{0, 0}, MethodCase{1, 0}, MethodCase{2, 0}, MethodCase{3, 0},
                                           MethodCase{4, 0}, MethodCase{5, 0}, MethodCase{6, 0}, MethodCase{6, 2},
                                           MethodCase{6, 4}, MethodCase{6, 6}));

// Sizes say nothing of what an entry's data hold. A stored entry that
// declares 2 GiB of data, and reduced and imploded entries that declare
// 2 GiB of output, each followed by only a few bytes: every entry ends where
// its data do, and the whole extraction writes a few hundred bytes.
TEST(DamagedArchive, ForgedSizesWriteNoMoreThanTheDataHold) {
    TempDir dir;
    const Bytes text = BytesOf("a few words, a few words, a few words");
    writers::ZipEntry stored = StoredEntry("stored.bin", text);
    writers::ZipEntry reduced = writers::CompressedEntry("reduced.bin", text, 5);
    writers::ZipEntry imploded = writers::CompressedEntry("imploded.bin", text, 6, 6);
    reduced.UncompressedSize = imploded.UncompressedSize = 0x7FFFFFFF;
    // The local records alone: the archive ends with the stored entry's data.
    Bytes archive;
    for (const writers::ZipEntry& e : {reduced, imploded, stored}) {
        const Bytes one = writers::BuildZip({e});
        archive.insert(archive.end(), one.begin(), one.begin() + static_cast<long>(30 + e.Name.size() + e.Data.size()));
    }
    // The stored entry's CompressedSize (its record's offset 18) says 2 GiB.
    const std::size_t last = archive.size() - 30 - stored.Name.size() - text.size();
    for (int k = 0; k < 4; ++k) archive[last + 18 + static_cast<std::size_t>(k)] = k == 3 ? 0x7F : 0xFF;
    ASSERT_LT(archive.size(), 700u);
    WriteFile("A.ZIP", archive);
    const ExtractResult r = [] {
        const OutputFileLimit limit(1u << 20);
        return ExtractWith("A.ZIP");
    }();
    EXPECT_TRUE(r.Completed);
    std::uintmax_t written = 0;
    for (const char* name : {"stored.bin", "reduced.bin", "imploded.bin"}) {
        ASSERT_TRUE(Exists(name)) << name;
        written += std::filesystem::file_size(name);
    }
    EXPECT_EQ(ReadFile("stored.bin"), text);
    EXPECT_LE(written, 3 * text.size() + 2 * 321);
}

}  // namespace
