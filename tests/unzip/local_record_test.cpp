// The local record reader: every record's header, name, extra field and
// framing decided once, on archives that Info-ZIP zip writes.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/support/test_support.h"
#include "unzip/zip/archive_data.h"
#include "unzip/zip/archive_input.h"
#include "unzip/zip/local_record.h"

namespace {

using namespace testing_support;
using namespace tqzip;

// What one call of ReadLocalRecord left behind: its return value, the record it filled in, and the
// ids of the messages it reported, in order.
struct ReadRecord {
    bool Read = false;
    TLocalRecord Record;
    std::vector<TMessageId> Messages;
};

// Input standing at the start of Bytes, with its buffer filled.
void OpenInput(TArchiveBytes& bytes, TArchiveInput& input) {
    input.Data = &bytes;
    input.InBuffer = platform::AllocArray<uint8_t>(InBufferSize);
    bytes.Open();
    FillInput(input);
}

// The first local record of Archive.
ReadRecord FirstRecord(const Bytes& archive, bool laterRecords) {
    TArchiveBytes bytes(archive.data(), archive.size());
    TArchiveInput input;
    OpenInput(bytes, input);
    ReadRecord result;
    const TReporter report = [&](const TMessage& m) { result.Messages.push_back(m.Id); };
    result.Read = ReadLocalRecord(input, laterRecords, "A.ZIP", report, result.Record);
    return result;
}

struct FramingCase {
    std::string Name;
    std::string MakeArchive;      // a shell command that writes a.zip
    uint16_t Method;
    TFraming Framing;             // with the later records read
    bool HasDescriptor;
    bool Zip64Descriptor;
    int32_t CompressedSize;       // as the record gives it, ZIP64 sizes taken in
};
// gtest finds this by argument-dependent lookup and prints the case's name in place of the raw
// bytes of the struct.
void PrintTo(const FramingCase& c, std::ostream* os) { *os << c.Name; }

class LocalRecordFraming : public ::testing::TestWithParam<FramingCase> {};

// Each case builds a.zip with its shell command and reads the same bytes twice, first with
// laterRecords set and then without. Only the first reading is compared with the table.
TEST_P(LocalRecordFraming, EachRecordGivesItsFramingOnceAndOnlyWithLaterRecords) {
    if (std::system("zip -v >/dev/null 2>&1") != 0) GTEST_SKIP() << "Info-ZIP zip is not installed";
    const FramingCase& c = GetParam();
    TempDir dir;
    WriteFile("s.txt", std::string("hello\n"));
    WriteFile("big", Bytes(30000, 0x41));
    ASSERT_EQ(std::system(c.MakeArchive.c_str()), 0) << c.MakeArchive;
    Bytes archive = ReadFile("a.zip");
    // The record starts at offset 0, so bytes 18 to 21 are its compressed size and 22 to 25 its
    // uncompressed size. Zeroing them leaves the flags as zip wrote them, and the expected framing
    // goes from Sized with 30000 bytes to Undelimited with 0.
    if (c.Name == "stored_bit3_without_sizes") std::fill(archive.begin() + 18, archive.begin() + 26, 0);

    const ReadRecord later = FirstRecord(archive, true);
    ASSERT_TRUE(later.Read);
    EXPECT_TRUE(later.Messages.empty());
    EXPECT_EQ(later.Record.Header.Method, c.Method);
    EXPECT_EQ(later.Record.Framing, c.Framing);
    EXPECT_EQ(later.Record.HasDescriptor, c.HasDescriptor);
    EXPECT_EQ(later.Record.Zip64Descriptor, c.Zip64Descriptor);
    EXPECT_EQ(later.Record.Header.CompressedSize, c.CompressedSize);
    // The commands of these two cases pack big; the others pack s.txt.
    EXPECT_EQ(later.Record.Name, c.Name == "stored_bit3" || c.Name == "stored_bit3_without_sizes" ? "big" : "s.txt");

    // The component reads the same bytes as records sized by their headers.
    const ReadRecord component = FirstRecord(archive, false);
    // Sized is expected here for every case, even those that the first reading finds StreamEnded
    // or Undelimited.
    ASSERT_TRUE(component.Read);
    EXPECT_EQ(component.Record.Framing, TFraming::Sized);
    EXPECT_FALSE(component.Record.HasDescriptor);
    EXPECT_FALSE(component.Record.Zip64Descriptor);
}

// Piping through cat gives zip an output it can't seek in, so it can't go back to fill in the
// header and sets flag bit 3 instead. Deflated data mark their own end, hence StreamEnded; the
// encrypted entry is expected to be Undelimited although its method is 8 too. The 6 is the length
// of "hello\n". The two descriptor flags are independent: zip64_sizes, forced by -fz, expects
// Zip64Descriptor without HasDescriptor.
INSTANTIATE_TEST_SUITE_P(
    Table, LocalRecordFraming,
    ::testing::Values(
        FramingCase{"sized", "zip -q -0 a.zip s.txt", 0, TFraming::Sized, false, false, 6},
        FramingCase{"deflated_bit3", "zip -q - s.txt | cat > a.zip", 8, TFraming::StreamEnded, true, false, 0},
        FramingCase{"stored_bit3", "zip -q -0 - big | cat > a.zip", 0, TFraming::Sized, true, false, 30000},
        FramingCase{"stored_bit3_without_sizes", "zip -q -0 - big | cat > a.zip", 0, TFraming::Undelimited, true,
                    false, 0},
        FramingCase{"encrypted_bit3", "zip -q -P pw - s.txt | cat > a.zip", 8, TFraming::Undelimited, true, false, 0},
        FramingCase{"zip64_sizes", "zip -q -0 -fz a.zip s.txt", 0, TFraming::Sized, false, true, 6}),
    [](const auto& info) { return info.param.Name; });

// The bytes begin with the signature of a central directory header. Reading then returns false
// with no message, which tells a normal end of the records from an error.
TEST(LocalRecord, CentralDirectoryEndsTheRecords) {
    const Bytes archive = {0x50, 0x4B, 0x01, 0x02, 0, 0, 0, 0};
    const ReadRecord r = FirstRecord(archive, true);
    EXPECT_FALSE(r.Read);
    EXPECT_TRUE(r.Messages.empty());
}

struct TextCase {
    const char* Name;
    std::size_t Held;     // bytes in the archive
    uint16_t Length;      // the text's length as a header gives it
    std::size_t Kept;     // of them, the bytes of the archive kept in the text
};
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.Name; }

class ArchiveText : public ::testing::TestWithParam<TextCase> {};

// A text keeps its first MaxNameLength bytes, reads bytes past the end of
// the data as 0xFF, and leaves the input just after its last byte, across
// as many refills of the input buffer as it takes.
TEST_P(ArchiveText, KeepsTheFirstBytesAndStandsAfterTheLast) {
    const TextCase& c = GetParam();
    Bytes archive(c.Held);
    for (std::size_t k = 0; k < archive.size(); ++k) archive[k] = static_cast<uint8_t>(k * 7 + k / 251);
    TArchiveBytes bytes(archive.data(), archive.size());
    TArchiveInput input;
    OpenInput(bytes, input);
    const uint8_t skipped = static_cast<uint8_t>(NextArchiveByte(input));
    const std::string text = ReadArchiveText(input, c.Length);

    std::string expected(archive.begin() + 1, archive.begin() + 1 + static_cast<std::ptrdiff_t>(c.Kept));
    expected.resize(std::min<std::size_t>(c.Length, MaxNameLength), '\xFF');
    EXPECT_EQ(skipped, archive[0]);
    EXPECT_EQ(text, expected);
    const std::size_t after = 1 + std::size_t{c.Length};
    EXPECT_EQ(NextArchiveByte(input), after < archive.size() ? archive[after] : -1);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ArchiveText,
    ::testing::Values(TextCase{"short", 100, 20, 20},
                      TextCase{"longer_than_kept", 1000, 300, MaxNameLength},
                      TextCase{"across_refills", 70000, 65535, MaxNameLength},
                      TextCase{"cut_short_before_kept", 101, 200, 100},
                      TextCase{"cut_short_after_kept", 2 * InBufferSize, 65535, MaxNameLength},
                      TextCase{"empty", 10, 0, 0}),
    [](const auto& info) { return info.param.Name; });

}  // namespace
