// The archive's index: the end record found past a comment, bytes before
// the archive, ZIP64 end records and fields, directories that lie, and the
// overlap of entries' data.
#include <gtest/gtest.h>

#include <algorithm>

#include "tools/writers/zip_container.h"
#include "unzip/zip/central_directory.h"

namespace {

using tqzip::TDirectoryOutcome;
using writers::Bytes;

tqzip::TDirectoryReading Read(const Bytes& archive) {
    tqzip::TArchiveBytes data(archive.data(), archive.size());
    data.Open();
    return tqzip::ReadCentralDirectory(data);
}

Bytes TwoEntries() {
    return writers::BuildZip({writers::StoredEntry("a.txt", {'a', 'b', 'c'}), writers::StoredEntry("dir/b.txt", {'x'})});
}

void Put(Bytes& out, uint64_t v, int bytes) { writers::PutLittleEndian(out, v, bytes); }

void Patch32(Bytes& out, std::size_t at, uint32_t v) {
    for (int k = 0; k < 4; ++k) out[at + k] = static_cast<uint8_t>(v >> (8 * k));
}

// N bytes of Fill, then the archive: a self-extractor's stub before it.
Bytes AfterStub(std::size_t n, uint8_t fill, const Bytes& archive) {
    Bytes out(n + archive.size(), fill);
    std::copy(archive.begin(), archive.end(), out.begin() + static_cast<std::ptrdiff_t>(n));
    return out;
}

// The end record is the archive's last 22 bytes when it has no comment.
std::size_t EndAt(const Bytes& archive) { return archive.size() - tqzip::EndRecordSize; }

Bytes WithComment(Bytes archive, const std::string& comment, uint16_t statedLength) {
    const std::size_t end = EndAt(archive);
    archive[end + 20] = static_cast<uint8_t>(statedLength);
    archive[end + 21] = static_cast<uint8_t>(statedLength >> 8);
    archive.insert(archive.end(), comment.begin(), comment.end());
    return archive;
}

TEST(CentralDirectory, ReadsEveryRecordAndTheCommentPastWhichTheEndRecordIsFound) {
    // The comment holds an end record's signature too near its end to start
    // a record: the search from the back must pass over it.
    const std::string comment = "Welcome to the BBS!\r\n\x1b[1mPK\x05\x06 bye\r\n";
    const auto reading = Read(WithComment(TwoEntries(), comment, static_cast<uint16_t>(comment.size())));
    ASSERT_EQ(reading.Outcome, TDirectoryOutcome::Found);
    const auto& d = reading.Directory;
    EXPECT_EQ(d.Comment, comment);
    EXPECT_FALSE(d.CommentCutShort);
    EXPECT_EQ(d.ExtraBytes, 0);
    ASSERT_EQ(d.Records.size(), 2u);
    EXPECT_EQ(d.Records[0].Name, "a.txt");
    EXPECT_EQ(d.Records[0].CompressedSize, 3u);
    EXPECT_EQ(d.Records[0].Crc32, writers::Crc32Of({'a', 'b', 'c'}));
    EXPECT_EQ(d.Records[0].LocalHeaderOffset, 0u);
    EXPECT_EQ(d.Records[1].Name, "dir/b.txt");
    EXPECT_EQ(d.Records[1].LocalHeaderOffset, 30u + 5 + 3);
    EXPECT_EQ(d.Records[1].Host(), tqzip::host::MsDos);
}

TEST(CentralDirectory, ACommentThatRunsPastTheEndIsCutWhereTheDataEnd) {
    const auto reading = Read(WithComment(TwoEntries(), "short", 200));
    ASSERT_EQ(reading.Outcome, TDirectoryOutcome::Found);
    EXPECT_EQ(reading.Directory.Comment, "short");
    EXPECT_TRUE(reading.Directory.CommentCutShort);
}

TEST(CentralDirectory, BytesBeforeTheArchiveAreCountedWhenItsOffsetsDoNotCountThem) {
    const Bytes zip = TwoEntries();
    const Bytes stub = AfterStub(1000, 'M', zip);
    const auto reading = Read(stub);
    ASSERT_EQ(reading.Outcome, TDirectoryOutcome::Found);
    EXPECT_EQ(reading.Directory.ExtraBytes, 1000);
    EXPECT_EQ(reading.Directory.Records[1].LocalHeaderOffset, 38u);

    // The same archive with its offsets adjusted to count the stub.
    Bytes adjusted = stub;
    const std::size_t end = EndAt(adjusted);
    const uint32_t start = 1000 + static_cast<uint32_t>(zip.size() - 22 - (46 + 5) - (46 + 9));
    Patch32(adjusted, end + 16, start);
    Patch32(adjusted, start + 42, 1000);
    Patch32(adjusted, start + 46 + 5 + 42, 1038);
    const auto moved = Read(adjusted);
    ASSERT_EQ(moved.Outcome, TDirectoryOutcome::Found);
    EXPECT_EQ(moved.Directory.ExtraBytes, 0);
    EXPECT_EQ(moved.Directory.Records[1].LocalHeaderOffset, 1038u);
}

TEST(CentralDirectory, DirectoriesThatCannotBeUsedAreToldApartFromMissingOnes) {
    const Bytes zip = TwoEntries();
    const std::size_t end = EndAt(zip);
    struct Case {
        const char* What;
        Bytes Archive;
        TDirectoryOutcome Outcome;
    };
    std::vector<Case> cases;
    cases.push_back({"empty data", {}, TDirectoryOutcome::NoEndRecord});
    cases.push_back({"cut inside the directory", Bytes(zip.begin(), zip.begin() + 60), TDirectoryOutcome::NoEndRecord});
    Bytes liarCount = zip;
    liarCount[end + 8] = liarCount[end + 10] = 3;
    cases.push_back({"a count of 3 for 2 records", liarCount, TDirectoryOutcome::Unusable});
    Bytes hugeSize = zip;
    Patch32(hugeSize, end + 12, 0xFFFFFF00);
    Patch32(hugeSize, end + 16, 7);
    cases.push_back({"a size and an offset that point at data", hugeSize, TDirectoryOutcome::Unusable});
    Bytes otherDisk = zip;
    otherDisk[end + 4] = 1;
    cases.push_back({"a part of several", otherDisk, TDirectoryOutcome::Unusable});
    Bytes cutData = zip;
    cutData.erase(cutData.begin() + 50, cutData.begin() + 70);
    cases.push_back({"a directory before its stated offset", cutData, TDirectoryOutcome::Unusable});
    Bytes cutDirectory = zip;
    cutDirectory.erase(cutDirectory.begin() + 100, cutDirectory.begin() + 110);
    cases.push_back({"a record cut short", cutDirectory, TDirectoryOutcome::Unusable});
    for (const Case& c : cases) EXPECT_EQ(Read(c.Archive).Outcome, c.Outcome) << c.What;
}

TEST(CentralDirectory, Zip64RecordsGiveSizesOffsetsAndCountsPastWhatThirtyTwoBitsHold) {
    Bytes out;
    // Local header and three bytes of data at 0; then a central record whose
    // sizes and offset are in its ZIP64 field.
    const uint64_t size = 5ull << 30;
    Put(out, 0x04034B50, 4);
    out.resize(30, 0);
    out.insert(out.end(), {'b', 'i', 'g'});
    const uint64_t centralAt = out.size();
    Put(out, 0x02014B50, 4);
    Put(out, 0x0314, 2);  // 2.0 on Unix
    Put(out, 45, 2);
    Put(out, 0, 2);
    Put(out, 0, 2);
    Put(out, 0, 4);
    Put(out, 0x12345678, 4);
    Put(out, 0xFFFFFFFF, 4);
    Put(out, 0xFFFFFFFF, 4);
    Put(out, 3, 2);   // name
    Put(out, 28, 2);  // extra: the ZIP64 block of three values
    Put(out, 0, 2);
    Put(out, 0, 2);
    Put(out, 0, 2);
    Put(out, 0100755u << 16, 4);
    Put(out, 0xFFFFFFFF, 4);
    out.insert(out.end(), {'b', 'i', 'g'});
    Put(out, 1, 2);
    Put(out, 24, 2);
    Put(out, size, 8);
    Put(out, size - 1, 8);
    Put(out, 0, 8);
    const uint64_t centralSize = out.size() - centralAt;
    const uint64_t zip64EndAt = out.size();
    Put(out, 0x06064B50, 4);
    Put(out, 44, 8);
    Put(out, 45, 2);
    Put(out, 45, 2);
    Put(out, 0, 4);
    Put(out, 0, 4);
    Put(out, 1, 8);
    Put(out, 1, 8);
    Put(out, centralSize, 8);
    Put(out, centralAt, 8);
    Put(out, 0x07064B50, 4);
    Put(out, 0, 4);
    Put(out, zip64EndAt, 8);
    Put(out, 1, 4);
    Put(out, 0x06054B50, 4);
    Put(out, 0, 4);
    Put(out, 0xFFFF, 2);
    Put(out, 0xFFFF, 2);
    Put(out, 0xFFFFFFFF, 4);
    Put(out, 0xFFFFFFFF, 4);
    Put(out, 0, 2);

    const auto reading = Read(out);
    ASSERT_EQ(reading.Outcome, TDirectoryOutcome::Found);
    ASSERT_EQ(reading.Directory.Records.size(), 1u);
    const tqzip::TCentralRecord& r = reading.Directory.Records[0];
    EXPECT_EQ(r.UncompressedSize, size);
    EXPECT_EQ(r.CompressedSize, size - 1);
    EXPECT_EQ(r.LocalHeaderOffset, 0u);
    EXPECT_EQ(r.Host(), tqzip::host::Unix);
    EXPECT_EQ(r.ExternalAttributes >> 16, 0100755u);
    EXPECT_EQ(reading.Directory.ExtraBytes, 0);

    // A stub before it: the ZIP64 end record is found just before its
    // locator, and the shift is counted as for any archive.
    const auto moved = Read(AfterStub(500, 'S', out));
    ASSERT_EQ(moved.Outcome, TDirectoryOutcome::Found);
    EXPECT_EQ(moved.Directory.ExtraBytes, 500);
}

TEST(CentralDirectory, EntriesThatShareTheirDataAreMarkedAfterTheFirst) {
    tqzip::TCentralDirectory d;
    const auto record = [](uint64_t offset, uint64_t size) {
        tqzip::TCentralRecord r;
        r.LocalHeaderOffset = offset;
        r.CompressedSize = size;
        return r;
    };
    // Disjoint: each header (30 bytes) and its data end before the next.
    d.Records = {record(100, 10), record(0, 60), record(150, 0)};
    EXPECT_EQ(tqzip::OverlappingRecords(d), (std::vector<bool>{false, false, false}));
    // The same data twice, and data running into the next header.
    d.Records = {record(0, 10), record(0, 10), record(39, 5), record(UINT64_MAX - 2, UINT64_MAX)};
    EXPECT_EQ(tqzip::OverlappingRecords(d), (std::vector<bool>{false, true, true, false}));
}

}  // namespace
