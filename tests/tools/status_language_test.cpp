// Which status a run ends with when several things happen, and the
// language its messages are in.
#include <gtest/gtest.h>

#include "tests/support/test_support.h"
#include "tests/tools/cli_run.h"
#include "tools/cli/exit_status.h"
#include "tools/cli/language.h"

namespace {

using namespace testing_support;
using namespace cli_testing;
using tqunzip::TLanguage;

// The list runs from worst to mildest, so the status at the smaller index must win, whatever the
// numbers are: 2 stands at index 3 and 81 at index 4, and together they give 2. A status given
// with itself gives itself, as i equals j on the diagonal.
TEST(WorseStatus, FollowsTheDocumentedOrder) {
    const std::vector<int> order = {9, 10, 50, 2, 81, 11, 1, 0};
    // The inner loop starts at 0 rather than at i, so every pair is tried both ways round and the
    // order of the arguments cannot matter.
    for (std::size_t i = 0; i < order.size(); ++i)
        for (std::size_t j = 0; j < order.size(); ++j)
            EXPECT_EQ(tqunzip::WorseStatus(order[i], order[j]), order[std::min(i, j)]) << order[i] << " " << order[j];
}

// The data stays four plainly stored bytes under the changed method number, so this suits only
// methods that have no decoder; any other would be handed data that is not in its format.
writers::ZipEntry OfMethod(const std::string& name, uint16_t method) {
    writers::ZipEntry e = writers::StoredEntry(name, BytesOf("data"));
    e.Method = method;
    return e;
}

// Takes a copy, so a shared entry such as Good stays sound for the other cases. One flipped bit
// always makes a mismatch: for the data "a", whose CRC-32 is E8B7BE43h, the stored value becomes
// E8B7BE42h, as the messages below show.
writers::ZipEntry WithBadCrc(writers::ZipEntry e) {
    e.Crc32 ^= 1;
    return e;
}

struct RunCase {
    std::vector<writers::ZipEntry> Entries;
    std::vector<std::string> Arguments;  // after the archive
    int Status;
};
class Runs : public ::testing::TestWithParam<RunCase> {};

// "kept.txt" exists before each run.
TEST_P(Runs, EndWithTheStatusOfTheWorstThatHappened) {
    // The files below are written by relative names, and each case needs a folder of its own, or
    // good.txt left by one run would be a file that is there already in the next.
    TempDir dir;
    WriteFile("kept.txt", "user");
    WriteFile("r.zip", writers::BuildZip(GetParam().Entries));
    std::vector<std::string> arguments = {"r.zip"};
    arguments.insert(arguments.end(), GetParam().Arguments.begin(), GetParam().Arguments.end());
    const CliResult r = RunTqunzip(arguments);
    EXPECT_EQ(r.Status, GetParam().Status) << r.Err;
    // Checked in every case, also where the archive holds its own kept.txt with "k": no case
    // passes -o, so the user's bytes must survive.
    EXPECT_EQ(ReadFile("kept.txt"), BytesOf("user"));
}

// Good meets no file of its name, while Kept collides with the one written before the run. That
// alone makes a warning (1), or nothing (0) when -n has answered the question beforehand.
const writers::ZipEntry Good = writers::StoredEntry("good.txt", BytesOf("g"));
const writers::ZipEntry Kept = writers::StoredEntry("kept.txt", BytesOf("k"));

INSTANTIATE_TEST_SUITE_P(
    Table, Runs,
    ::testing::Values(RunCase{{Good}, {}, 0}, RunCase{{Good, Kept}, {}, 1}, RunCase{{Good, Kept}, {"-n"}, 0},
                      RunCase{{WithBadCrc(Good)}, {}, 2}, RunCase{{OfMethod("m.bin", 99)}, {}, 81},
                      RunCase{{OfMethod("m.bin", 99), Kept}, {}, 81},
                      RunCase{{OfMethod("m.bin", 99), WithBadCrc(Good)}, {}, 2},
                      RunCase{{Good, OfMethod("m.bin", 99)}, {"good.txt", "none"}, 1},
                      RunCase{{Good}, {"none"}, 11}, RunCase{{Good}, {"-t", "none"}, 11},
                      RunCase{{WithBadCrc(Good), OfMethod("m.bin", 99)}, {"-t"}, 2},
                      RunCase{{Good}, {"-d", "kept.txt/sub"}, 2},
                      // A name longer than a header may hold is damage, not a name refused.
                      RunCase{{writers::StoredEntry(std::string(300, 'n'), BytesOf("x"))}, {}, 2}));

// A null pointer stands for a variable that is not set, and an empty string for one set to
// nothing; the table expects both to be passed over.
struct LocaleCase {
    const char* LcAll;
    const char* LcMessages;
    const char* Lang;
    TLanguage Expected;
};
class Locales : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(Locales, TheFirstSetVariableChooses) {
    EXPECT_EQ(tqunzip::LanguageOf(GetParam().LcAll, GetParam().LcMessages, GetParam().Lang), GetParam().Expected);
}

// The first variable with a value settles it, even when a later one says otherwise: "C" in LcAll
// gives English although Lang is Czech. The encoding after the dot plays no part, and a longer
// code that begins with "cs", as in "csb_PL", counts as Czech too.
INSTANTIATE_TEST_SUITE_P(Table, Locales,
                         ::testing::Values(LocaleCase{nullptr, nullptr, nullptr, TLanguage::English},
                                           LocaleCase{"cs_CZ.UTF-8", nullptr, "en_US.UTF-8", TLanguage::Czech},
                                           LocaleCase{"", "cs", "en_US.UTF-8", TLanguage::Czech},
                                           LocaleCase{"", "", "cs_CZ.ISO-8859-2", TLanguage::Czech},
                                           LocaleCase{"C", nullptr, "cs_CZ.UTF-8", TLanguage::English},
                                           LocaleCase{nullptr, "en_GB", "cs_CZ", TLanguage::English},
                                           LocaleCase{"csb_PL", nullptr, nullptr, TLanguage::Czech}));

TEST(Messages, AreCzechInACzechLocaleAndEnglishElsewhere) {
    TempDir dir;
    // Three entries that fail in three ways, one message each in the archive's order.
    WriteFile("bad.zip", writers::BuildZip({WithBadCrc(writers::StoredEntry("a.txt", BytesOf("a"))),
                                            OfMethod("m.bin", 99), writers::StoredEntry("../up.txt", {})}));
    // Naming members limits the run to those that match, so "*" is there to keep all three entries
    // in it, while "none" brings the caution, which comes after the entries' messages.
    const CliResult czech = RunTqunzip(CliRun{{"-t", "bad.zip", "none", "*"}, "cs_CZ.UTF-8"});
    EXPECT_EQ(LinesOf(czech.Err),
              (std::vector<std::string>{"Soubor a.txt má chybné CRC ! Uložený CRC = E8B7BE42h Vypočtený CRC = E8B7BE43h",
                                        "Soubor m.bin je svinut metodou AES, kterou neumím. Překračuji ...",
                                        "Jméno ../up.txt vede mimo cílovou složku. Překračuji ...",
                                        "Pozor: vzoru none neodpovídá žádná položka"}));
    // The entries that were skipped count as tested and as failed, hence 3 of 3 although only
    // a.txt had its CRC compared.
    EXPECT_EQ(LinesOf(czech.Out).back(), "V bad.zip byly nalezeny chyby: 3 z 3 testovaných položek.");
    const CliResult english = RunTqunzip(CliRun{{"-t", "bad.zip", "none", "*"}, "C"});
    EXPECT_EQ(LinesOf(english.Err),
              (std::vector<std::string>{"file a.txt has a bad CRC! stored CRC = E8B7BE42h computed CRC = E8B7BE43h",
                                        "file m.bin is compressed by method AES, which is not supported. Skipping ...",
                                        "../up.txt: the name leads outside the destination folder; skipped",
                                        "caution: filename not matched:  none"}));
    EXPECT_EQ(LinesOf(english.Out).back(), "Errors detected in bad.zip: 3 of 3 tested entries.");
}

// Every kind has a text in both languages.
TEST(Messages, EveryKindHasBothTexts) {
    using tqzip::TMessageId;
    // The walk needs consecutive values with BadCommand first and TestFailed last; a kind added
    // outside these two is not checked until the bounds move.
    for (int id = static_cast<int>(TMessageId::BadCommand); id <= static_cast<int>(TMessageId::TestFailed); ++id) {
        const tqzip::TMessage m{static_cast<TMessageId>(id), "T", "U", 1, 2};
        EXPECT_FALSE(tqzip::CzechText(m).empty()) << id;
        EXPECT_FALSE(tqzip::EnglishText(m).empty()) << id;
        // Equal texts would mean that one language was filled in with the other's words.
        EXPECT_NE(tqzip::CzechText(m), tqzip::EnglishText(m)) << id;
    }
}

}  // namespace
