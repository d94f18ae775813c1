// An entry's kind, mode and modification time, read from its central
// record's host and external attributes and from the extended timestamp of
// its extra fields. The hosts' readings are those Info-ZIP's unzip gives
// on extraction (tried on archives whose "made by" host was set to each).
#include <gtest/gtest.h>

#include "unzip/walk/entry_attributes.h"

namespace {

using namespace tqzip;

// The host goes in the high byte of VersionMadeBy and 30 in the low byte, so system 3 gives
// 0x031E. The extra field defaults to empty, which leaves the record without a timestamp.
TCentralRecord CentralOf(uint8_t system, uint32_t external, const std::string& extra = {}) {
    TCentralRecord c;
    c.VersionMadeBy = static_cast<uint16_t>(system << 8 | 30);
    c.ExternalAttributes = external;
    c.ExtraField = extra;
    return c;
}

// Folder is handed to KindAndModeOf as its own argument and is not derived from External, so a row
// can make the two disagree. Name becomes the suffix of the test's name, so it must be unique and
// hold only letters, digits or underscores.
struct ModeCase {
    std::string Name;
    uint8_t Host;
    uint32_t External;
    bool Folder;
    TEntryKind Kind;
    uint32_t Mode;  // under the umask 022
};
class Modes : public ::testing::TestWithParam<ModeCase> {};

// The umask is fixed at 022, so a mode of 0666 shows that a stored Unix mode was taken unmasked,
// and 0644 that the default was masked.
TEST_P(Modes, FromTheHostAndTheExternalAttributes) {
    const ModeCase& c = GetParam();
    const TCentralRecord central = CentralOf(c.Host, c.External);
    const TKindAndMode got = KindAndModeOf(&central, c.Folder, 022);
    EXPECT_EQ(got.Kind, c.Kind);
    EXPECT_EQ(got.Mode, c.Mode) << std::oct << got.Mode;
}

// The Unix mode fills the upper 16 bits: 0100755 is 0x81ED and gives 0x81ED0000. The low half
// stays free for the DOS attribute bits, which a row can OR in.
constexpr uint32_t Unix(uint32_t mode) { return mode << 16; }

// The rows pair a host with bits that it must use or ignore: 0100755 gives 0755 under Unix but the
// default 0644 under MsDos. A folder name wins over the link type, and 0104755 loses its
// set-user-ID bit. With an upper half of zero, even a Unix record falls back to the DOS read-only
// bit, and 0644 without its write bits is 0444.
INSTANTIATE_TEST_SUITE_P(
    Table, Modes,
    ::testing::Values(
        ModeCase{"UnixExecutable", host::Unix, Unix(0100755), false, TEntryKind::File, 0755},
        ModeCase{"UnixModeNotUnderTheUmask", host::Unix, Unix(0100666), false, TEntryKind::File, 0666},
        ModeCase{"SetUserIdStripped", host::Unix, Unix(0104755), false, TEntryKind::File, 0755},
        ModeCase{"SetGroupIdAndStickyStripped", host::Unix, Unix(0103775), false, TEntryKind::File, 0775},
        ModeCase{"UnixLink", host::Unix, Unix(0120777), false, TEntryKind::Link, 0777},
        ModeCase{"LinkTypeUnderAFolderName", host::Unix, Unix(0120777), true, TEntryKind::Folder, 0777},
        ModeCase{"UnixFolder", host::Unix, Unix(040750) | 0x10, true, TEntryKind::Folder, 0750},
        ModeCase{"UnixNoModeReadOnly", host::Unix, 0x01, false, TEntryKind::File, 0444},
        ModeCase{"BeOsMode", host::BeOs, Unix(0100700), false, TEntryKind::File, 0700},
        ModeCase{"VmsLink", host::OpenVms, Unix(0120755), false, TEntryKind::Link, 0755},
        ModeCase{"MsDosArchiveBit", host::MsDos, 0x20, false, TEntryKind::File, 0644},
        ModeCase{"MsDosReadOnly", host::MsDos, 0x21, false, TEntryKind::File, 0444},
        ModeCase{"MsDosUnixModeNotRead", host::MsDos, Unix(0100755), false, TEntryKind::File, 0644},
        ModeCase{"MsDosLinkTypeNotRead", host::MsDos, Unix(0120777), false, TEntryKind::File, 0644},
        ModeCase{"NtfsFolder", host::WindowsNtfs, 0x10, true, TEntryKind::Folder, 0755},
        ModeCase{"VfatReadOnlyFolder", host::Vfat, 0x11, true, TEntryKind::Folder, 0555},
        ModeCase{"Os2ReadOnly", host::Os2Hpfs, 0x01, false, TEntryKind::File, 0444},
        ModeCase{"OsXIsDosLike", host::OsX, Unix(0100755), false, TEntryKind::File, 0644},
        ModeCase{"MacintoshIsDosLike", host::Macintosh, Unix(0100755), false, TEntryKind::File, 0644}),
    [](const ::testing::TestParamInfo<ModeCase>& info) { return info.param.Name; });

// With no record, files start from 0666 and folders from 0777, less the umask: 0666 under 077
// leaves 0600.
TEST(Modes, WithoutACentralRecordTheDefaultsUnderTheUmask) {
    EXPECT_EQ(KindAndModeOf(nullptr, false, 022).Mode, 0644u);
    EXPECT_EQ(KindAndModeOf(nullptr, true, 022).Mode, 0755u);
    EXPECT_EQ(KindAndModeOf(nullptr, false, 077).Mode, 0600u);
    EXPECT_EQ(KindAndModeOf(nullptr, true, 0).Kind, TEntryKind::Folder);
}

// An extended timestamp field: id 0x5455, its size, the flags, the times.
std::string TimestampField(uint8_t flags, const std::vector<uint32_t>& times) {
    // The size counts the flags byte and four bytes for each time: 5 for one time, 9 for two.
    // Flags are independent of the number of times, so a caller can announce a time that the field
    // does not hold.
    std::string field = {'U', 'T', static_cast<char>(1 + 4 * times.size()), 0, static_cast<char>(flags)};
    // Each time is written low byte first: 1000 becomes E8 03 00 00.
    for (uint32_t t : times)
        for (int k = 0; k < 4; ++k) field += static_cast<char>(t >> (8 * k) & 0xFF);
    return field;
}

TEST(ExtendedTimestamp, ModificationTimeOfTheLocalOrTheCentralCopy) {
    const uint32_t may2005 = 1115269505, later = 0xF0000000;
    EXPECT_EQ(ExtendedModTime(TimestampField(3, {may2005, 7})), may2005);  // local: mtime and atime
    EXPECT_EQ(ExtendedModTime(TimestampField(3, {may2005})), may2005);     // central: mtime alone
    EXPECT_EQ(ExtendedModTime(TimestampField(1, {later})), int64_t{later}); // past 2038, unsigned
    // The length 7 is needed because the literal holds a zero byte, at which the string would
    // otherwise end. The field is complete, four bytes of header and three of data, so the search
    // must step over it to reach the timestamp.
    const std::string other = std::string("ux\x03\x00\x01\x02\x03", 7);
    EXPECT_EQ(ExtendedModTime(other + TimestampField(1, {may2005})), may2005);
    EXPECT_EQ(ExtendedModTime(TimestampField(2, {7})), std::nullopt);        // access time only
    // The whole field is 9 bytes; 7 keep the flags and two bytes of the time, while the size still
    // says 5.
    EXPECT_EQ(ExtendedModTime(TimestampField(1, {may2005}).substr(0, 7)), std::nullopt);  // cut short
    EXPECT_EQ(ExtendedModTime(std::string("UT\x01\x00\x01", 5)), std::nullopt);  // no room for a time
    EXPECT_EQ(ExtendedModTime(other), std::nullopt);
    EXPECT_EQ(ExtendedModTime(""), std::nullopt);
}

// The local time 1000 and the central time 2000 differ so that the result tells which copy was
// read.
TEST(EntryAttributes, OffGivesTheDosDateTimeAloneAndOnReadsEverything) {
    TLocalRecord local;
    local.Header.ModDate = 0x3285;
    local.Header.ModTime = 0x2823;
    local.ExtraField = TimestampField(1, {1000});
    const TCentralRecord central = CentralOf(host::Unix, Unix(0120777), TimestampField(1, {2000}));

    // Default options ignore the central record's link type as well: the kind is File, and the
    // mode is absent rather than a default.
    const TEntryAttributes off = EntryAttributes(local, &central, false, TExtractOptions{});
    EXPECT_EQ(off.Kind, TEntryKind::File);
    EXPECT_EQ(off.DosDateTime, 0x32852823u);
    EXPECT_EQ(off.Mode, std::nullopt);
    EXPECT_EQ(off.UnixTime, std::nullopt);

    TExtractOptions options;
    options.RestoreAttributes = true;
    options.Umask = 022;
    const TEntryAttributes on = EntryAttributes(local, &central, false, options);
    EXPECT_EQ(on.Kind, TEntryKind::Link);
    EXPECT_EQ(on.Mode, 0777u);
    EXPECT_EQ(on.UnixTime, 1000);  // the local field first
    EXPECT_EQ(on.DosDateTime, 0x32852823u);
    // With the local field gone, the central copy supplies the time.
    local.ExtraField.clear();
    EXPECT_EQ(EntryAttributes(local, &central, false, options).UnixTime, 2000);
    // Neither copy has a timestamp here, so only the folder argument and the umask decide the
    // result.
    const TEntryAttributes alone = EntryAttributes(local, nullptr, true, options);
    EXPECT_EQ(alone.Kind, TEntryKind::Folder);
    EXPECT_EQ(alone.Mode, 0755u);
    EXPECT_EQ(alone.UnixTime, std::nullopt);
}

}  // namespace
