/*
 * Checks how ParseCommand turns one command string, its parts separated by the byte 0x01, into an
 * archive name, a destination folder and a list of file specs. Parse builds that string from the
 * three properties, runs ParseCommand and collects the messages it reports. Whether a token
 * becomes the destination or a spec can depend on which folders exist, so those tests work in a
 * TempDir and create the folders they need first.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/test_support.h"
#include "unzip/component/request.h"
#include "unzip/component/tqZip.h"

namespace {

using namespace testing_support;
using namespace tqzip;

struct Parsed {
    bool Result;
    TUnzipRequest Request;
    std::vector<std::string> Messages;
    // Specs are counted from 1: FileSpecs[0] is skipped, and the last one in use is at
    // FileSpecCount.
    std::vector<std::string> Specs() const {
        return std::vector<std::string>(Request.FileSpecs.begin() + 1, Request.FileSpecs.begin() + 1 + Request.FileSpecCount);
    }
};

// ParseCommand on the command that Extract would build from the three properties.
std::unique_ptr<Parsed> Parse(const std::string& arcName, const std::string& extrPath, const std::string& files) {
    auto parsed = std::make_unique<Parsed>();
    TUnZip unzip(nullptr);
    unzip.SetArcName(arcName);
    unzip.SetExtrPath(extrPath);
    unzip.SetFiles(files);
    Parsed* p = parsed.get();
    const TReporter report = [p](const TMessage& m) { p->Messages.push_back(CzechText(m)); };
    // The folder is read back from TUnZip because SetExtrPath may have added a backslash, while
    // the other two parts go in as given. The reporter writes through a plain pointer, so the
    // Parsed object must outlive this call.
    parsed->Result = ParseCommand(parsed->Request, arcName + '\x01' + unzip.ExtrPath() + '\x01' + files, report);
    return parsed;
}

struct ArchiveNameCase {
    std::string ArcName, Expected;
};
void PrintTo(const ArchiveNameCase& c, std::ostream* os) { *os << "'" << c.ArcName << "'"; }
class ArchiveNameRule : public ::testing::TestWithParam<ArchiveNameCase> {};

TEST_P(ArchiveNameRule, UpperCasesAndAddsZipOnlyWithoutAnyDot) {
    TempDir dir;
    EXPECT_EQ(Parse(GetParam().ArcName, "", "")->Request.ArchiveName, GetParam().Expected);
}

// A dot anywhere in the path prevents the extension, even one in a folder's name, as in my.dir. A
// leading space is kept, and a name ending in a backslash still gets ".ZIP".
INSTANTIATE_TEST_SUITE_P(Table, ArchiveNameRule,
                         ::testing::Values(ArchiveNameCase{"books", "BOOKS.ZIP"},
                                           ArchiveNameCase{"c:\\my.dir\\books", "C:\\MY.DIR\\BOOKS"},
                                           ArchiveNameCase{" x.zip", " X.ZIP"},
                                           ArchiveNameCase{"VUDUVEDEZ.zip", "VUDUVEDEZ.ZIP"},
                                           ArchiveNameCase{"a\\", "A\\.ZIP"}));

TEST(ParseCommand, EmptyCommandIsReportedAndStops) {
    TempDir dir;
    auto p = Parse("", "", "");
    EXPECT_FALSE(p->Result);
    EXPECT_EQ(p->Messages, std::vector<std::string>{"Chybné volání, chybné parametry"});
}

TEST(ParseCommand, EmptyArcNameShiftsTheTokens) {
    TempDir dir;
    auto p = Parse("", "D:\\OUT\\", "*.txt");
    EXPECT_EQ(p->Request.ArchiveName, "D:\\OUT\\.ZIP");
    EXPECT_EQ(p->Specs(), std::vector<std::string>{"*.txt"});
    EXPECT_EQ(p->Request.DestDir, "");
}

TEST(ParseCommand, DriveRuleOnlyForAnUpperCaseDriveInToken2) {
    TempDir dir;
    EXPECT_EQ(Parse("a", "C:\\", "")->Request.DestDir, "C:\\");
    // A lower-case drive is looked up like any other name, and its trailing backslash is gone once
    // it becomes a spec.
    auto lower = Parse("a", "c:\\", "");
    EXPECT_EQ(lower->Request.DestDir, "");
    EXPECT_EQ(lower->Specs(), std::vector<std::string>{"c:"});
    // With an empty folder part, x.txt is the second token and D: the third, too late for the
    // drive rule.
    auto third = Parse("a", "", std::string("x.txt\x01") + "D:");
    EXPECT_EQ(third->Request.DestDir, "");
    // A longer token that starts like a drive is no drive: without such a
    // folder it becomes a FILESPEC.
    auto longer = Parse("a", "C:\\NOTHERE", "");
    EXPECT_EQ(longer->Request.DestDir, "");
    EXPECT_EQ(longer->Specs(), std::vector<std::string>{"C:\\NOTHERE"});
    EXPECT_EQ(third->Specs(), (std::vector<std::string>{"x.txt", "D:"}));
}

TEST(ParseCommand, AnExistingFolderIsTheDestinationAMissingOneASpec) {
    TempDir dir;
    std::filesystem::create_directory("out");
    auto found = Parse("a", "out", "");
    EXPECT_EQ(found->Request.DestDir, "out\\");
    // With no spec given, *.* stands in to select everything.
    EXPECT_EQ(found->Specs(), std::vector<std::string>{"*.*"});
    auto missing = Parse("a", "nothere\\", "*.txt");
    EXPECT_EQ(missing->Request.DestDir, "");
    EXPECT_EQ(missing->Specs(), (std::vector<std::string>{"nothere", "*.txt"}));
}

TEST(ParseCommand, LaterFolderReplacesDriveAndFilesAreSpecs) {
    TempDir dir;
    std::filesystem::create_directory("out");
    WriteFile("a.txt", "x");
    // SetExtrPath makes "C:" into "C:\", which is accepted as a drive first. The later token " out
    // " is trimmed, names an existing folder and replaces it, while a.txt exists but is a file, so
    // it stays a spec.
    auto p = Parse("a", "C:", std::string("a.txt\x01 out \x01*.doc"));
    EXPECT_EQ(p->Request.DestDir, "out\\");
    EXPECT_EQ(p->Specs(), (std::vector<std::string>{"a.txt", "*.doc"}));
}

TEST(ParseCommand, KeepsTwentySpecsAndDropsTheRest) {
    TempDir dir;
    std::string files;
    for (int k = 1; k <= 25; ++k) files += "f" + std::to_string(k) + ".txt\x01";
    auto p = Parse("a", "", files);
    ASSERT_EQ(p->Request.FileSpecCount, 20);
    // Since counting starts at 1, index 20 is the last spec kept; f21.txt to f25.txt are dropped
    // without a message.
    EXPECT_EQ(p->Request.FileSpecs[20], "f20.txt");
    EXPECT_TRUE(p->Messages.empty());
}

// Once the backslash and the spaces are taken off, nothing is left of either token. Neither
// becomes a spec or a destination, and the call still succeeds with the default spec.
TEST(ParseCommand, BlankTokensNameNothing) {
    TempDir dir;
    auto p = Parse("a", "\\", "   ");
    EXPECT_TRUE(p->Result);
    EXPECT_EQ(p->Request.DestDir, "");
    EXPECT_EQ(p->Specs(), std::vector<std::string>{"*.*"});
}

TEST(SetExtrPath, AppendsOneBackslash) {
    TUnZip unzip(nullptr);
    unzip.SetExtrPath("D:\\OUT");
    EXPECT_EQ(unzip.ExtrPath(), "D:\\OUT\\");
    unzip.SetExtrPath("D:\\OUT\\");
    EXPECT_EQ(unzip.ExtrPath(), "D:\\OUT\\");
    // An empty path must stay empty; a lone backslash would name the root folder.
    unzip.SetExtrPath("");
    EXPECT_EQ(unzip.ExtrPath(), "");
}

}  // namespace
