// An entry past 4 GiB, as zip writes one from a large file: ZIP64 sizes in
// the local header's extra field and in the central record's. The archive
// is written here by hand: a deflate stream of 4 GiB + 1 MiB of zeros is
// under 20 MB, so the test needs no large file on disk.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <string>

#include "tests/support/test_support.h"
#include "tests/tools/cli_run.h"
#include "tools/writers/zip_container.h"

namespace {

using namespace testing_support;
using namespace cli_testing;

constexpr uint64_t MiB = 1 << 20;
constexpr uint64_t BigSize = 4096 * MiB + MiB;

void Put16(std::string& out, uint32_t v) { writers::PutLittleEndian(out, v, 2); }
void Put32(std::string& out, uint32_t v) { writers::PutLittleEndian(out, v, 4); }
void Put64(std::string& out, uint64_t v) { writers::PutLittleEndian(out, v, 8); }

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// A raw deflate stream of BigSize zeros: one mebibyte deflated after a full
// flush (so it stands on its own, byte-aligned and not final), repeated, then
// an empty final block. Level 1 makes matches that inflate copies fast;
// level 9's runs at distance 1 would take ten times as long to decode.
std::string DeflatedZeros() {
    z_stream z{};
    EXPECT_EQ(deflateInit2(&z, 1, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY), Z_OK);
    std::string zeros(MiB, '\0');
    std::string chunk(MiB, '\0');
    z.next_in = reinterpret_cast<Bytef*>(zeros.data());
    z.avail_in = static_cast<uInt>(zeros.size());
    z.next_out = reinterpret_cast<Bytef*>(chunk.data());
    z.avail_out = static_cast<uInt>(chunk.size());
    EXPECT_EQ(deflate(&z, Z_FULL_FLUSH), Z_OK);
    EXPECT_EQ(z.avail_in, 0u);
    chunk.resize(chunk.size() - z.avail_out);
    deflateEnd(&z);
    std::string stream;
    for (uint64_t k = 0; k < BigSize / MiB; ++k) stream += chunk;
    return stream + std::string("\x03\x00", 2);  // final fixed block holding only its end code
}

uint32_t CrcOfZeros() {
    const std::string zeros(MiB, '\0');
    const uLong one = crc32(0, reinterpret_cast<const Bytef*>(zeros.data()), static_cast<uInt>(zeros.size()));
    uLong crc = 0;
    for (uint64_t k = 0; k < BigSize / MiB; ++k) crc = crc32_combine(crc, one, static_cast<z_off_t>(MiB));
    return static_cast<uint32_t>(crc);
}

// big.bin (deflated, BigSize bytes) and after.txt (stored). With a
// descriptor, big.bin's local header gives no CRC and zero sizes in its
// ZIP64 field, and an 8-byte-size descriptor follows its data, as a writer
// that streams writes it.
std::string Zip64Archive(bool descriptor) {
    const std::string data = DeflatedZeros();
    const uint32_t crc = CrcOfZeros();
    const uint16_t flags = descriptor ? 0x0008 : 0;
    std::string zip;
    // big.bin's local record: both sizes in the ZIP64 field.
    Put32(zip, 0x04034B50);
    Put16(zip, 45);
    Put16(zip, flags);
    Put16(zip, 8);
    Put32(zip, 0x00210000);
    Put32(zip, descriptor ? 0 : crc);
    Put32(zip, 0xFFFFFFFF);
    Put32(zip, 0xFFFFFFFF);
    Put16(zip, 7);
    Put16(zip, 20);
    zip += "big.bin";
    Put16(zip, 1);
    Put16(zip, 16);
    Put64(zip, descriptor ? 0 : BigSize);
    Put64(zip, descriptor ? 0 : data.size());
    zip += data;
    if (descriptor) {
        Put32(zip, 0x08074B50);
        Put32(zip, crc);
        Put64(zip, data.size());
        Put64(zip, BigSize);
    }
    const uint32_t afterAt = static_cast<uint32_t>(zip.size());
    const uint32_t afterCrc = static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>("ok\n"), 3));
    Put32(zip, 0x04034B50);
    Put16(zip, 10);
    Put16(zip, 0);
    Put16(zip, 0);
    Put32(zip, 0x00210000);
    Put32(zip, afterCrc);
    Put32(zip, 3);
    Put32(zip, 3);
    Put16(zip, 9);
    Put16(zip, 0);
    zip += "after.txt";
    zip += "ok\n";
    // The central directory: big.bin's uncompressed size alone goes to its
    // ZIP64 field; its compressed size fits 32 bits.
    const uint32_t centralAt = static_cast<uint32_t>(zip.size());
    const auto central = [&](const std::string& name, uint16_t method, uint16_t entryFlags, uint32_t entryCrc,
                             uint32_t compressed, uint32_t size, const std::string& extra, uint32_t offset) {
        Put32(zip, 0x02014B50);
        Put16(zip, 3 << 8 | 45);
        Put16(zip, method == 8 ? 45 : 10);
        Put16(zip, entryFlags);
        Put16(zip, method);
        Put32(zip, 0x00210000);
        Put32(zip, entryCrc);
        Put32(zip, compressed);
        Put32(zip, size);
        Put16(zip, static_cast<uint32_t>(name.size()));
        Put16(zip, static_cast<uint32_t>(extra.size()));
        Put16(zip, 0);
        Put16(zip, 0);
        Put16(zip, 0);
        Put32(zip, 0100644u << 16);
        Put32(zip, offset);
        zip += name + extra;
    };
    std::string extra;
    Put16(extra, 1);
    Put16(extra, 8);
    Put64(extra, BigSize);
    central("big.bin", 8, flags, crc, static_cast<uint32_t>(data.size()), 0xFFFFFFFF, extra, 0);
    central("after.txt", 0, 0, afterCrc, 3, 3, "", afterAt);
    const uint32_t centralSize = static_cast<uint32_t>(zip.size()) - centralAt;
    Put32(zip, 0x06054B50);
    Put32(zip, 0);
    Put16(zip, 2);
    Put16(zip, 2);
    Put32(zip, centralSize);
    Put32(zip, centralAt);
    Put16(zip, 0);
    return zip;
}

struct Zip64Case {
    const char* What;
    bool Descriptor;
    bool CentralDirectory;  // false: the end record is spoilt, and the local headers are walked
    int Status;
};

void PrintTo(const Zip64Case& c, std::ostream* os) { *os << c.What; }

// Each case decodes 4 GiB, so each is a test of its own, run side by side.
class Zip64Entry : public ::testing::TestWithParam<Zip64Case> {};

TEST_P(Zip64Entry, AnEntryPastFourGibibytesIsDecodedWhole) {
    const Zip64Case& c = GetParam();
    TempDir dir;
    std::string zip = Zip64Archive(c.Descriptor);
    if (!c.CentralDirectory) zip[zip.size() - 22] = 'X';
    WriteFile("big.zip", BytesOf(zip));
    const CliResult r = RunTqunzip({"-t", "big.zip"});
    EXPECT_EQ(r.Status, c.Status) << r.Out << r.Err;
    EXPECT_TRUE(Contains(r.Out, "testing: big.bin                  OK")) << r.Out;
    EXPECT_TRUE(Contains(r.Out, "testing: after.txt                OK")) << r.Out;
    EXPECT_TRUE(Contains(r.Out, "No errors detected in compressed data of big.zip.")) << r.Out;
    EXPECT_FALSE(Contains(r.Err, "CRC")) << r.Err;
    EXPECT_FALSE(Contains(r.Err, "larger than")) << r.Err;
}

INSTANTIATE_TEST_SUITE_P(Framings, Zip64Entry,
                         ::testing::Values(Zip64Case{"SizesInTheLocalHeader", false, true, 0},
                                           Zip64Case{"SizesAfterTheData", true, true, 0},
                                           Zip64Case{"NoCentralDirectory", false, false, 1}),
                         [](const ::testing::TestParamInfo<Zip64Case>& info) { return info.param.What; });

TEST(Zip64Listing, ListingsGiveTheSixtyFourBitSize) {
    TempDir dir;
    WriteFile("big.zip", BytesOf(Zip64Archive(false)));
    const CliResult r = RunTqunzip({"-l", "big.zip"});
    EXPECT_EQ(r.Status, 0) << r.Err;
    EXPECT_TRUE(Contains(r.Out, std::to_string(BigSize))) << r.Out;
    EXPECT_TRUE(Contains(r.Out, std::to_string(BigSize + 3))) << r.Out;  // the total
}

}  // namespace
