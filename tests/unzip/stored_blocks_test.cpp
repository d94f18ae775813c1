// Long stored entries copied in large blocks past the buffers (no progress
// handler) give what the byte-by-byte road gives (a progress handler set):
// the same bytes, the same messages, a bad CRC-32 among them, and the same
// end of an entry that the archive cuts short.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>

#include "tests/support/test_support.h"
#include "unzip/walk/extraction_run.h"
#include "unzip/walk/member_selection.h"

namespace {

using namespace testing_support;
namespace fs = std::filesystem;

struct Extracted {
    std::vector<std::string> Messages;
    Bytes Big;    // the long entry's file
    Bytes Small;  // the short entry after it, when made
};

Extracted Extract(const std::string& archive, bool byteByByte) {
    tqzip::TMemberSelection all({}, {});
    const tqzip::TConvertedNaming naming;
    Extracted result;
    tqzip::TExtractRequest request;
    request.ArchivePath = archive;
    request.ArchiveName = archive;
    request.Options.LaterMethods = true;
    request.Options.CentralDirectory = true;
    if (byteByByte) request.Progress = [](int16_t) {};
    request.Selector = &all;
    request.Naming = &naming;
    request.Report = [&](const tqzip::TMessage& m) { result.Messages.push_back(tqzip::EnglishText(m)); };
    tqzip::RunExtraction(request);
    if (Exists("big.bin")) result.Big = ReadFile("big.bin");
    if (Exists("small.txt")) result.Small = ReadFile("small.txt");
    fs::remove("big.bin");
    fs::remove("small.txt");
    return result;
}

// Bytes no run of which repeats: a wrong offset or a lost block shows.
Bytes Noise(std::size_t size) {
    std::mt19937 random(7);
    Bytes bytes(size);
    for (uint8_t& b : bytes) b = static_cast<uint8_t>(random());
    return bytes;
}

struct Case {
    const char* Name;
    bool BadCrc;
    std::size_t CutTo;  // the archive's bytes kept; 0: all
};

class StoredBlocks : public ::testing::TestWithParam<Case> {};

TEST_P(StoredBlocks, GiveWhatTheByteRoadGives) {
    TempDir dir;
    // Many blocks, from an offset that is no block's and no page's.
    const Bytes data = Noise((9 << 20) + 123);
    writers::ZipEntry big = writers::StoredEntry("big.bin", data);
    if (GetParam().BadCrc) big = WithBadCrc(big);
    Bytes archive = writers::BuildZip({big, writers::StoredEntry("small.txt", BytesOf("after"))});
    if (GetParam().CutTo != 0) archive.resize(GetParam().CutTo);
    WriteFile("a.zip", archive);

    const Extracted blocks = Extract("a.zip", false);
    const Extracted bytes = Extract("a.zip", true);
    EXPECT_EQ(blocks.Messages, bytes.Messages);
    EXPECT_EQ(blocks.Big, bytes.Big);
    EXPECT_EQ(blocks.Small, bytes.Small);
    if (GetParam().CutTo == 0) {
        EXPECT_EQ(blocks.Big, data);
        EXPECT_EQ(blocks.Small, BytesOf("after"));
    } else {
        EXPECT_EQ(blocks.Big, Bytes(data.begin(), data.begin() + static_cast<long>(GetParam().CutTo - 37)));
    }
    const bool crcMessage = std::any_of(blocks.Messages.begin(), blocks.Messages.end(),
                                        [](const std::string& m) { return m.find("bad CRC") != std::string::npos; });
    EXPECT_EQ(crcMessage, GetParam().BadCrc || GetParam().CutTo != 0) << ::testing::PrintToString(blocks.Messages);
}

INSTANTIATE_TEST_SUITE_P(Entries, StoredBlocks,
                         ::testing::Values(Case{"Intact", false, 0}, Case{"BadCrc", true, 0},
                                           Case{"CutShort", false, (5 << 20) + 37}),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.Name); });

}  // namespace
