// A run cancelled through TExtractOptions::Cancel: set in the middle of an
// entry, it ends the run there, removes that entry's file and names it; set
// before the run, it ends the run before the first entry.
#include <gtest/gtest.h>

#include <atomic>
#include <random>

#include "tests/support/test_support.h"
#include "unzip/walk/cancellation.h"
#include "unzip/walk/extraction_run.h"
#include "unzip/walk/member_selection.h"

namespace {

using namespace testing_support;

// Sets the flag once the entry's first buffer is written.
class TTrippingTarget final : public tqzip::TOutputTarget {
public:
    TTrippingTarget(tqzip::TOutputTarget& Inner, std::atomic<bool>& Flag) : inner_(Inner), flag_(Flag) {}
    void Write(const uint8_t* bytes, int32_t count) override {
        inner_.Write(bytes, count);
        flag_ = true;
    }

private:
    tqzip::TOutputTarget& inner_;
    std::atomic<bool>& flag_;
};

// Files in the current folder; the entry big.bin's output trips the flag.
class TTrippingPlace final : public tqzip::TOutputPlace {
public:
    explicit TTrippingPlace(std::atomic<bool>& Flag) : tripping_(files_.Target(), Flag) {}
    bool Open(const std::string& Path, const tqzip::TEntryAttributes& Attributes,
              const tqzip::TReporter& Report) override {
        big_ = Path == "big.bin";
        return files_.Open(Path, Attributes, Report);
    }
    tqzip::TOutputTarget& Target() override { return big_ ? tripping_ : files_.Target(); }
    void Close(const tqzip::TReporter& Report) override { files_.Close(Report); }
    bool Discard() override { return files_.Discard(); }

private:
    tqzip::TFilePlace files_;
    TTrippingTarget tripping_;
    bool big_ = false;
};

struct Case {
    const char* Name;
    bool SetBefore;  // the flag set before the run starts
};

class Cancellation : public ::testing::TestWithParam<Case> {};

TEST_P(Cancellation, EndsTheRunAndRemovesTheFileCutShort) {
    TempDir dir;
    // Many blocks of the stored copy.
    std::mt19937 random(3);
    Bytes noise((9 << 20) + 123);
    for (uint8_t& b : noise) b = static_cast<uint8_t>(random());
    WriteFile("a.zip", writers::BuildZip({writers::StoredEntry("first.txt", BytesOf("first")),
                                          writers::StoredEntry("big.bin", noise),
                                          writers::StoredEntry("after.txt", BytesOf("after"))}));
    std::atomic<bool> cancel{GetParam().SetBefore};
    TTrippingPlace place(cancel);
    tqzip::TMemberSelection all({}, {});
    const tqzip::TConvertedNaming naming;
    std::vector<std::string> messages;
    tqzip::TExtractRequest request;
    request.ArchivePath = "a.zip";
    request.ArchiveName = "a.zip";
    request.Place = &place;
    request.Options.LaterMethods = true;
    request.Options.CentralDirectory = true;
    request.Options.Cancel = &cancel;
    request.Selector = &all;
    request.Naming = &naming;
    request.Report = [&](const tqzip::TMessage& m) { messages.push_back(tqzip::EnglishText(m)); };

    EXPECT_THROW(tqzip::RunExtraction(request), tqzip::ERunCancelled);
    EXPECT_FALSE(Exists("big.bin"));
    EXPECT_FALSE(Exists("after.txt"));
    if (GetParam().SetBefore) {
        EXPECT_EQ(messages, std::vector<std::string>{"interrupted"});
        EXPECT_FALSE(Exists("first.txt"));
        return;
    }
    EXPECT_EQ(messages, std::vector<std::string>{"interrupted: the unfinished file big.bin is removed"});
    EXPECT_EQ(ReadFile("first.txt"), BytesOf("first"));
}

INSTANTIATE_TEST_SUITE_P(Runs, Cancellation,
                         ::testing::Values(Case{"InTheMiddleOfAnEntry", false}, Case{"BeforeTheFirstEntry", true}),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.Name); });

}  // namespace
