// An archive of one large entry, which the workers decode on one thread and
// write (with its CRC-32) on another, gives what one thread gives: the same
// file, messages and exit status, for every PKZIP 1.x method, for damaged
// data, and when the disk fills up.
#include <gtest/gtest.h>

#include <optional>
#include <random>

#include "tests/support/test_support.h"
#include "tests/tools/same_outcome.h"
#include "tools/writers/legacy_methods.h"

namespace {

using namespace testing_support;
using namespace cli_testing;

// Words of a small vocabulary in a random order: text that every method
// compresses, with matches at every distance of the windows.
const Bytes& LargeText() {
    static const Bytes text = [] {
        const char* words[] = {"in ", "the ", "beginning ", "was ", "word, ", "and ", "light ", "shineth ",
                               "darkness\r\n", "comprehended ", "it ", "not. ", "2:14 ", "witness ", "of "};
        std::mt19937 random(11);
        Bytes bytes;
        while (bytes.size() < (3u << 19)) {
            const char* w = words[random() % std::size(words)];
            bytes.insert(bytes.end(), w, w + std::char_traits<char>::length(w));
        }
        return bytes;
    }();
    return text;
}

struct Method {
    const char* Name;
    uint16_t Number;
    uint16_t Flags;
};

const Method Methods[] = {
    {"Stored", 0, 0},       {"Shrunk", 1, 0},       {"Reduced1", 2, 0},     {"Reduced2", 3, 0},
    {"Reduced3", 4, 0},     {"Reduced4", 5, 0},     {"Imploded4K2T", 6, 0}, {"Imploded8K2T", 6, 2},
    {"Imploded4K3T", 6, 4}, {"Imploded8K3T", 6, 6},
};
const Method& Shrunk = Methods[1];
const Method& Imploded8K3T = Methods[9];

writers::ZipEntry LargeTextEntry(const Method& m) {
    return writers::CompressedEntry("large.txt", LargeText(), m.Number, m.Flags);
}

// Extracted and tested on one thread and on two; gives the extraction on two.
Outcome ExpectAsOnOneThread(const Bytes& archive) {
    WriteFile("large.zip", archive);
    Outcome two = RunInBox("two", "large.zip", {"--jobs", "2", "large.zip", "-d", "out"});
    ExpectSameOutcome(RunInBox("one", "large.zip", {"--jobs", "1", "large.zip", "-d", "out"}), two);
    ExpectSameOutcome(RunInBox("one-t", "large.zip", {"--jobs", "1", "-t", "large.zip"}),
                      RunInBox("two-t", "large.zip", {"--jobs", "2", "-t", "large.zip"}));
    return two;
}

bool SaysBadCrc(const Outcome& o) { return o.Result.Err.find("has a bad CRC") != std::string::npos; }

class LargeEntry : public ::testing::TestWithParam<Method> {};

TEST_P(LargeEntry, ExtractsAsOnOneThread) {
    TempDir dir;
    const Outcome two = ExpectAsOnOneThread(writers::BuildZip({LargeTextEntry(GetParam())}));
    EXPECT_EQ(two.Result.Status, 0) << two.Result.Err;
    EXPECT_EQ(ReadFile("two/out/large.txt"), LargeText());
}

// Bytes changed two thirds into the data: the decoder reports what it
// meets, and the CRC-32 differs, after the bytes before them are written.
TEST_P(LargeEntry, DamagedDataAsOnOneThread) {
    TempDir dir;
    writers::ZipEntry e = LargeTextEntry(GetParam());
    for (std::size_t k = e.Data.size() * 2 / 3; k < e.Data.size() * 2 / 3 + 40; ++k) e.Data[k] ^= 0x5A;
    EXPECT_TRUE(SaysBadCrc(ExpectAsOnOneThread(writers::BuildZip({e}))));
}

INSTANTIATE_TEST_SUITE_P(Methods, LargeEntry, ::testing::ValuesIn(Methods),
                         [](const ::testing::TestParamInfo<Method>& info) { return std::string(info.param.Name); });

TEST(LargeEntryRun, ABadCrcAsOnOneThread) {
    TempDir dir;
    EXPECT_TRUE(SaysBadCrc(ExpectAsOnOneThread(writers::BuildZip({WithBadCrc(LargeTextEntry(Shrunk))}))));
}

// The disk fills up at 300,000 bytes; the damage lies beyond, where the
// decoder may already be while the writer meets the full disk. As on one
// thread, the full disk is reported and the damage is not.
TEST(LargeEntryRun, AFullDiskBeforeDamagedDataAsOnOneThread) {
    TempDir dir;
    for (const Method& m : {Shrunk, Imploded8K3T}) {
        SCOPED_TRACE(m.Name);
        writers::ZipEntry e = LargeTextEntry(m);
        for (std::size_t k = e.Data.size() / 2; k < e.Data.size() / 2 + 40; ++k) e.Data[k] ^= 0x5A;
        WriteFile(std::string(m.Name) + ".zip", writers::BuildZip({e}));
        const std::string archive = std::string(m.Name) + ".zip";
        std::optional<OutputFileLimit> limit;
        const auto full = [&] { limit.emplace(300000); };
        Outcome one = RunInBox(std::string("one-") + m.Name, archive, {"--jobs", "1", archive, "-d", "out"}, full);
        limit.reset();
        Outcome two = RunInBox(std::string("two-") + m.Name, archive, {"--jobs", "2", archive, "-d", "out"}, full);
        limit.reset();
        ForgetTime(one, "large.txt");
        ForgetTime(two, "large.txt");
        ExpectSameOutcome(one, two);
        EXPECT_EQ(two.Result.Status, 50) << two.Result.Err;
        EXPECT_FALSE(SaysBadCrc(two)) << two.Result.Err;
        EXPECT_NE(two.Tree.at("large.txt").find(" 300000 "), std::string::npos) << two.Tree.at("large.txt");
    }
}

}  // namespace
