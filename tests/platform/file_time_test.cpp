/*
 * Sets packed DOS times on fresh files and reads the result back through stat, without relying on
 * the platform layer's own view. Valid stamps must come back field by field in local time. Invalid
 * ones must give an error and leave the modification time untouched. Both tables feed the same
 * packing helper, which does no range checks, so bad fields reach the code under test.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <ctime>

#include "platform/file.h"
#include "tests/support/test_support.h"

namespace {

using testing_support::TempDir;

struct DosStamp {
    int Year, Month, Day, Hour, Minute, Second;
};
// GoogleTest finds this by argument type and uses it to show a failing parameter readably instead
// of as raw bytes.
void PrintTo(const DosStamp& s, std::ostream* os) {
    *os << s.Year << "-" << s.Month << "-" << s.Day << " " << s.Hour << ":" << s.Minute << ":" << s.Second;
}

// Packs the fields as they stand, out-of-range ones included; the seconds
// go in as the 2-second unit they are stored in.
uint32_t Packed(const DosStamp& s) {
    // The year takes the top 7 bits, so 1980 to 2107 fit. For 2001-2-3 4:5:6 the fields are 21, 2,
    // 3, 4, 5 and 3, giving 0x2A4320A3.
    return static_cast<uint32_t>(s.Year - 1980) << 25 | static_cast<uint32_t>(s.Month) << 21 |
           static_cast<uint32_t>(s.Day) << 16 | static_cast<uint32_t>(s.Hour) << 11 |
           static_cast<uint32_t>(s.Minute) << 5 | static_cast<uint32_t>(s.Second / 2);
}

timespec ModificationTime(const char* path) {
    struct stat st {};
    // ASSERT_EQ cannot be used in a function that returns a value. If stat fails, the zeroed
    // struct gives time 0.
    EXPECT_EQ(::stat(path, &st), 0);
    return st.st_mtim;
}

class ValidDosTime : public ::testing::TestWithParam<DosStamp> {};

TEST_P(ValidDosTime, IsSetExactlyAsLocalTime) {
    TempDir dir;
    platform::File f;
    f.Create("t.bin");
    ASSERT_EQ(platform::IOResult(), 0);
    f.SetDosDateTime(Packed(GetParam()));
    EXPECT_EQ(platform::IOResult(), 0);
    f.Close();

    const std::time_t set = ModificationTime("t.bin").tv_sec;
    std::tm local{};
    ASSERT_NE(::localtime_r(&set, &local), nullptr);
    const DosStamp& s = GetParam();
    EXPECT_EQ(local.tm_year + 1900, s.Year);
    EXPECT_EQ(local.tm_mon + 1, s.Month);
    EXPECT_EQ(local.tm_mday, s.Day);
    EXPECT_EQ(local.tm_hour, s.Hour);
    EXPECT_EQ(local.tm_min, s.Minute);
    EXPECT_EQ(local.tm_sec, s.Second);
}

// Holds both ends of the year range and two leap days. The seconds are all even, since an odd one
// would lose 1 in packing.
INSTANTIATE_TEST_SUITE_P(Table, ValidDosTime,
                         ::testing::Values(DosStamp{2001, 2, 3, 4, 5, 6}, DosStamp{1980, 1, 1, 0, 0, 0},
                                           DosStamp{2000, 2, 29, 12, 0, 0}, DosStamp{2024, 2, 29, 23, 59, 58},
                                           DosStamp{2107, 12, 31, 23, 59, 58}));

// A field out of range must not be carried into the next one (month 13 into
// January of the next year, and so on): the time is left as it was.
class InvalidDosTime : public ::testing::TestWithParam<DosStamp> {};

TEST_P(InvalidDosTime, FailsAndLeavesTheTimeAlone) {
    TempDir dir;
    platform::File f;
    f.Create("t.bin");
    ASSERT_EQ(platform::IOResult(), 0);
    // Taken after Create and with nothing written since, so a later difference points to
    // SetDosDateTime or Close.
    const timespec before = ModificationTime("t.bin");
    f.SetDosDateTime(Packed(GetParam()));
    EXPECT_EQ(platform::IOResult(), platform::io::OtherBase + EINVAL);
    f.Close();
    EXPECT_EQ(platform::IOResult(), 0) << "the file still closes";

    const timespec after = ModificationTime("t.bin");
    EXPECT_EQ(after.tv_sec, before.tv_sec);
    // Comparing nanoseconds too catches a time rewritten within the same second.
    EXPECT_EQ(after.tv_nsec, before.tv_nsec);
}

// Each row has one bad field that still fits its bits: month 15, hour 31, minute 63 and second 62
// are the largest that can be packed. 2100 is no leap year, being divisible by 100 but not by 400,
// so its February 29 is refused.
INSTANTIATE_TEST_SUITE_P(
    Table, InvalidDosTime,
    ::testing::Values(DosStamp{2001, 0, 10, 12, 0, 0}, DosStamp{2001, 13, 10, 12, 0, 0},
                      DosStamp{2001, 15, 10, 12, 0, 0}, DosStamp{2001, 5, 0, 12, 0, 0},
                      DosStamp{2001, 4, 31, 12, 0, 0}, DosStamp{2001, 2, 29, 12, 0, 0},
                      DosStamp{2100, 2, 29, 12, 0, 0}, DosStamp{2001, 5, 10, 24, 0, 0},
                      DosStamp{2001, 5, 10, 31, 0, 0}, DosStamp{2001, 5, 10, 12, 60, 0},
                      DosStamp{2001, 5, 10, 12, 63, 0}, DosStamp{2001, 5, 10, 12, 0, 60},
                      DosStamp{2001, 5, 10, 12, 0, 62}));

}  // namespace
