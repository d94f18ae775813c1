// The per-byte work has fast forms: CRC over whole runs of the output
// buffer (by tables, or folded by carry-less multiplication), stored data
// copied in runs and in blocks, and the decoders' bulk loops, which take
// their codes from a bit accumulator straight into the output. With an
// OnProgress handler assigned every compressed byte takes the
// straightforward road, one event per byte; these tests run both roads over
// the same archives and require the same files and messages.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <random>

#include "tests/support/test_support.h"
#include "text/tqStr.h"
#include "tools/writers/legacy_methods.h"
#include "unzip/decode/crc32.h"

namespace {

using namespace testing_support;
using namespace tqzip;

TEST(CrcUpdateBlock, EveryFormEqualsTheByteByByteRegister) {
    std::mt19937 gen(11);
    Bytes data(2200);
    for (auto& b : data) b = static_cast<uint8_t>(gen());
    for (std::size_t offset = 0; offset < 16; offset += 3) {
        for (std::size_t count = 0; count + offset <= data.size(); count += 13) {
            const uint32_t start = static_cast<uint32_t>(gen());
            uint32_t expected = start;
            for (std::size_t k = 0; k < count; ++k) expected = CrcUpdate(expected, data[offset + k]);
            const uint8_t* bytes = data.data() + offset;
            EXPECT_EQ(CrcUpdateBlock(start, bytes, count), expected) << offset << " " << count;
            EXPECT_EQ(CrcUpdateSliced(start, bytes, count), expected) << offset << " " << count;
            if (CarrylessMultiplyAvailable() && count >= 64) {
                EXPECT_EQ(CrcUpdateFolded(start, bytes, count), expected) << offset << " " << count;
            }
            if (WideCarrylessMultiplyAvailable() && count >= 256) {
                EXPECT_EQ(CrcUpdateWideFolded(start, bytes, count), expected) << offset << " " << count;
            }
        }
    }
}

struct Outcome {
    bool Completed;
    std::vector<std::string> Messages;
    std::map<std::string, Bytes> Files;
};

// Extracts Archive into a fresh folder "out", with or without a progress handler.
Outcome ExtractAll(const std::string& archive, bool withProgress) {
    std::filesystem::remove_all("out");
    std::filesystem::create_directory("out");
    Outcome outcome{false, {}, {}};
    TUnZip unzip(nullptr);
    unzip.SetArcName(archive);
    unzip.SetExtrPath("out");
    unzip.OnError = [&](TObject*, const std::string& m) { outcome.Messages.push_back(m); };
    if (withProgress) unzip.OnProgress = [](TObject*, int16_t) {};
    outcome.Completed = unzip.Extract();
    for (const auto& entry : std::filesystem::recursive_directory_iterator("out"))
        if (entry.is_regular_file()) outcome.Files[entry.path().string()] = ReadFile(entry.path().string());
    return outcome;
}

void ExpectSameBothWays(const std::string& archive) {
    const Outcome fast = ExtractAll(archive, false);
    const Outcome plain = ExtractAll(archive, true);
    EXPECT_EQ(fast.Completed, plain.Completed) << archive;
    EXPECT_EQ(fast.Messages, plain.Messages) << archive;
    EXPECT_TRUE(fast.Files == plain.Files) << archive;
}

TEST(FastPaths, LegacyArchivesGiveTheSameFilesAndMessages) {
    TempDir dir;
    for (const auto& entry : std::filesystem::directory_iterator(FixturePath("legacy"))) {
        const std::string name = entry.path().filename().string();
        const std::string ext = UpperCaseText(entry.path().extension().string());
        if (ext != ".ZIP") continue;
        std::filesystem::copy_file(entry.path(), name);
        ExpectSameBothWays(name);
    }
}

// Damage: truncated at many points, and bytes flipped, on archives of
// every method, with random data among the entries.
TEST(FastPaths, DamagedArchivesGiveTheSameFilesAndMessages) {
    TempDir dir;
    OutputFileLimit limit(16u << 20);
    std::mt19937 gen(5);
    Bytes text;
    for (int k = 0; k < 3000; ++k) text.push_back(static_cast<uint8_t>("abcde fghij\r\n"[gen() % 13]));
    Bytes binary(9000);
    for (auto& b : binary) b = static_cast<uint8_t>(gen() % 7 == 0 ? gen() : 0x90);
    std::vector<writers::ZipEntry> entries;
    const std::vector<std::pair<uint16_t, uint16_t>> methods = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0},
                                                                {5, 0}, {6, 0}, {6, 2}, {6, 4}, {6, 6}};
    for (const auto& [method, flags] : methods) {
        const std::string suffix = std::to_string(method) + "-" + std::to_string(flags);
        entries.push_back(writers::CompressedEntry("t" + suffix + ".txt", text, method, flags));
        entries.push_back(writers::CompressedEntry("b" + suffix + ".bin", binary, method, flags));
    }
    // Imploded entries long enough that items meet the ends of the input
    // and output buffers many times over.
    Bytes mixed;
    for (int k = 0; k < 60000; ++k)
        mixed.push_back(gen() % 9 == 0 ? static_cast<uint8_t>(gen()) : static_cast<uint8_t>("a ba cab\r\n"[gen() % 10]));
    entries.push_back(writers::CompressedEntry("m6-0.bin", mixed, 6, 0));
    entries.push_back(writers::CompressedEntry("m6-6.bin", mixed, 6, 6));
    // A stored entry long enough to be copied in blocks past the input buffer.
    Bytes longStored;
    for (int k = 0; k < 5; ++k) longStored.insert(longStored.end(), mixed.begin(), mixed.end() - k);
    entries.push_back(writers::StoredEntry("long.bin", longStored));
    // Random bytes as the data of every method, decoded as far as each
    // decoder goes with them.
    for (const auto& [method, flags] : methods) {
        writers::ZipEntry noise;
        noise.Name = "r" + std::to_string(method) + "-" + std::to_string(flags) + ".bin";
        noise.Method = method;
        noise.Flags = flags;
        noise.UncompressedSize = 40000;
        noise.Data.resize(12000);
        for (auto& b : noise.Data) b = static_cast<uint8_t>(gen());
        entries.push_back(noise);
    }
    const Bytes archive = writers::BuildZip(entries);
    for (std::size_t cut = 7; cut < archive.size(); cut += archive.size() / 23) {
        WriteFile("CUT.ZIP", Bytes(archive.begin(), archive.begin() + static_cast<long>(cut)));
        ExpectSameBothWays("CUT.ZIP");
    }
    for (int round = 0; round < 24; ++round) {
        Bytes damaged = archive;
        for (int k = 0; k < 4; ++k) damaged[gen() % damaged.size()] ^= static_cast<uint8_t>(1u << (gen() % 8));
        WriteFile("FLIP.ZIP", damaged);
        ExpectSameBothWays("FLIP.ZIP");
    }
}

}  // namespace
