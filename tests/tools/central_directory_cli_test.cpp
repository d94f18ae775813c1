// tqunzip reads an archive through its central directory: names by the
// host that wrote them, bytes before the archive, the archive comment,
// headers that disagree, overlapping entries, entries too large, and the
// local walk when the directory cannot be used.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "tests/support/test_support.h"
#include "tests/tools/cli_run.h"
#include "tools/writers/zip_container.h"

namespace {

using namespace testing_support;
using namespace cli_testing;
namespace fs = std::filesystem;
using Tree = std::set<std::string>;

// The host goes into the high byte of the version field and 20, meaning 2.0, into the low one:
// host 3 gives 3 * 256 + 20 = 788. The data are stored, so a local record is 30 bytes plus the
// name plus the text, and the tests below work out their offsets by hand from that.
writers::ZipEntry Entry(const std::string& name, const std::string& text, uint8_t host = 0) {
    writers::ZipEntry e = writers::StoredEntry(name, BytesOf(text));
    e.VersionMadeBy = static_cast<uint16_t>(host << 8 | 20);
    return e;
}

void Put32(std::string& out, uint32_t v) { writers::PutLittleEndian(out, v, 4); }

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(CentralDirectory, NamesAreReadByTheHostThatWroteThem) {
    TempDir dir;
    const std::string utf8 = "\xC3\xBCn\xC3\xAF" "code-\xC3\xA9.txt";  // ünïcode-é.txt
    writers::ZipEntry unicodePath = Entry("old-name.txt", "4");
    // The field carries the CRC-32 of the stored name, which ties it to that name; the renamed
    // copy below keeps this value and so no longer fits.
    const uint32_t crc = writers::Crc32Of(BytesOf(unicodePath.Name));
    std::string field = "\x01";
    Put32(field, crc);
    field += "nov\xC3\xA9.txt";
    // The extra field's header is its two-byte id and a two-byte length, low byte first. The high
    // length byte is fixed at zero, so the field must stay under 256 bytes; here it has 1 + 4 + 9
    // = 14.
    unicodePath.CentralExtra = std::string("\x75\x70", 2) + static_cast<char>(field.size()) + '\0' + field;
    writers::ZipEntry staleUnicodePath = unicodePath;
    staleUnicodePath.Name = "renamed.txt";  // the field's CRC-32 no longer matches: the stored name holds
    WriteFile("names.zip", writers::BuildZip({
                               Entry(utf8, "1", 3),                    // Unix, no flag: UTF-8 as it stands
                               Entry("\x81" "ber.txt", "2", 0),        // MS-DOS: code page 437
                               Entry("caf\xE9.txt", "3", 3),           // Unix, not UTF-8: code page 437
                               Entry("\xC3\xA0-ntfs.txt", "5", 10),    // NTFS: code page 437 even when it looks like UTF-8
                               unicodePath,
                               staleUnicodePath,
                           }));
    const CliResult r = RunTqunzip({"-q", "names.zip", "-d", "out"});
    EXPECT_EQ(r.Status, 0) << r.Err;
    // In code page 437 the byte 81 is ü, E9 is Θ, and the pair C3 A0 is two characters, ├ and á,
    // where UTF-8 would read a single à.
    EXPECT_EQ(TreeOf("out"), (Tree{utf8, "über.txt", "cafΘ.txt", "├á-ntfs.txt", "nové.txt", "renamed.txt"}));
}

TEST(CentralDirectory, BytesBeforeTheArchiveAreWarnedAboutAndEverythingIsExtracted) {
    TempDir dir;
    const Bytes zip = writers::BuildZip({Entry("a.txt", "alpha"), Entry("d/b.txt", "beta")});
    // The archive is copied in behind 3000 filler bytes with its offsets unchanged, so each of
    // them is 3000 short of the true position in the file.
    Bytes sfx(3000 + zip.size(), 'M');
    std::copy(zip.begin(), zip.end(), sfx.begin() + 3000);
    WriteFile("a.exe", sfx);
    const CliResult r = RunTqunzip({"a.exe", "-d", "out"});
    EXPECT_EQ(r.Status, 1);
    EXPECT_TRUE(Contains(r.Err, "3000 extra bytes at beginning or within zipfile")) << r.Err;
    EXPECT_EQ(TreeOf("out"), (Tree{"a.txt", "d/", "d/b.txt"}));
    EXPECT_EQ(ReadFile("out/d/b.txt"), BytesOf("beta"));

    // Offsets adjusted to count the stub, as zip -A leaves them: no warning.
    if (!HasProgram("zip")) GTEST_SKIP() << "zip is not installed";
    // This rewrites the offsets inside a.exe itself, so the same file is then tested without a
    // warning. The checks above have already run when zip is missing and the rest is skipped.
    ASSERT_EQ(std::system("zip -qA a.exe >/dev/null 2>&1"), 0);
    const CliResult adjusted = RunTqunzip({"-t", "a.exe"});
    EXPECT_EQ(adjusted.Status, 0) << adjusted.Err;
    EXPECT_EQ(adjusted.Err, "");
}

TEST(CentralDirectory, TheArchiveCommentIsShownAsUnzipShowsIt) {
    TempDir dir;
    const std::string comment = "\x1b[1mWelcome\x1b[0m to the \xB0\xB1\xB2 BBS\r\n\x07ring";
    // The comment covers four cases: colour sequences pass unchanged, bytes B0 to B2 are read as
    // code page 437, the carriage return is dropped, and the bell becomes ^G. The shown text also
    // gains a final line break that the comment lacks.
    WriteFile("c.zip", writers::BuildZip({Entry("a.txt", "alpha")}, comment));
    const std::string shown = "\x1b[1mWelcome\x1b[0m to the ░▒▓ BBS\n^Gring\n";

    const CliResult list = RunTqunzip({"-l", "c.zip"});
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // output begins with the given text.
    EXPECT_EQ(list.Out.rfind("Archive:  c.zip\n" + shown + "    Length", 0), 0u) << list.Out;
    EXPECT_EQ(RunTqunzip({"-z", "c.zip"}).Out, "Archive:  c.zip\n" + shown);
    EXPECT_EQ(RunTqunzip({"c.zip", "-d", "out"}).Out, shown);
    EXPECT_EQ(RunTqunzip({"-t", "c.zip"}).Out.rfind("Archive:  c.zip\n" + shown + "    testing: a.txt", 0), 0u);
    // The previous extraction left a.txt in the same folder, hence -o to overwrite it.
    EXPECT_EQ(RunTqunzip({"-q", "-o", "c.zip", "-d", "out"}).Out, "");
    // Piped output must be the entry's bytes alone, since a comment mixed in would corrupt what
    // the next program reads.
    EXPECT_EQ(RunTqunzip({"-p", "c.zip"}).Out, "alpha");
}

TEST(CentralDirectory, JsonListingsCarryTheArchiveCommentAndEachEntrysComment) {
    TempDir dir;
    writers::ZipEntry e = Entry("a.txt", "alpha");
    e.Comment = "first \"entry\"";
    WriteFile("c.zip", writers::BuildZip({e, Entry("b.txt", "beta")}, "hello\nBBS"));
    const std::string out = RunTqunzip({"-l", "--json", "c.zip"}).Out;
    // The raw string holds a literal backslash sequence: the line break must arrive escaped, not
    // as a real break inside the JSON string.
    EXPECT_TRUE(Contains(out, R"("comment": "hello\u000aBBS")")) << out;
    EXPECT_TRUE(Contains(out, R"("comment": "first \"entry\"")")) << out;
    EXPECT_TRUE(Contains(out, R"("comment": "")")) << out;
}

TEST(CentralDirectory, AnArchiveWithoutAUsableDirectoryIsWalkedByItsLocalHeaders) {
    TempDir dir;
    const Bytes zip = writers::BuildZip({Entry("a.txt", "alpha"), Entry("b.txt", "beta")});
    // Cut inside the directory: no end record.
    WriteFile("cut.zip", Bytes(zip.begin(), zip.end() - 40));
    const CliResult r = RunTqunzip({"cut.zip", "-d", "out"});
    EXPECT_EQ(r.Status, 1) << r.Err;
    EXPECT_TRUE(Contains(r.Err, "no usable central directory")) << r.Err;
    EXPECT_EQ(TreeOf("out"), (Tree{"a.txt", "b.txt"}));
    // An entry that is listed or not selected has its data passed over, so
    // that the header after it is read where it stands.
    const CliResult listing = RunTqunzip({"-l", "cut.zip"});
    EXPECT_EQ(listing.Status, 1) << listing.Err;
    EXPECT_TRUE(Contains(listing.Out, "  b.txt\n")) << listing.Out;
    // The total is 5 + 4 = 9 bytes, and stored data save 0%.
    EXPECT_TRUE(Contains(listing.Out, "  9   0%")) << listing.Out;
    EXPECT_TRUE(Contains(listing.Out, "2 files")) << listing.Out;
    const CliResult second = RunTqunzip({"cut.zip", "b.txt", "-d", "second"});
    EXPECT_EQ(second.Status, 1) << second.Err;
    EXPECT_FALSE(Contains(second.Err, "damaged")) << second.Err;
    EXPECT_EQ(TreeOf("second"), Tree{"b.txt"});
}

TEST(CentralDirectory, AnArchiveThatEndsAfterItsLastEntrysDataEndsTheWalkThere) {
    TempDir dir;
    const Bytes zip = writers::BuildZip({Entry("a.txt", "alpha"), Entry("b.txt", "beta")});
    // Cut where the directory would begin: no header follows the last data.
    const std::size_t entries = 2 * (30 + 5) + 5 + 4;
    // Each local header is 30 bytes plus a 5-letter name, and the texts are 5 and 4 bytes, so the
    // cut falls at 2 * 35 + 9 = 79, exactly where the walk looks for another header.
    WriteFile("ends.zip", Bytes(zip.begin(), zip.begin() + entries));
    const CliResult r = RunTqunzip({"ends.zip", "-d", "out"});
    EXPECT_EQ(r.Status, 1) << r.Err;
    EXPECT_TRUE(Contains(r.Err, "no usable central directory")) << r.Err;
    EXPECT_FALSE(Contains(r.Err, "damaged")) << r.Err;
    EXPECT_FALSE(Contains(r.Err, "bad name")) << r.Err;
    EXPECT_EQ(TreeOf("out"), (Tree{"a.txt", "b.txt"}));
}

TEST(CentralDirectory, AListingReadsTheDirectoryAloneAndAnExtractionFollowsIt) {
    TempDir dir;
    Bytes zip = writers::BuildZip({Entry("a.txt", "alpha"), Entry("b.txt", "beta")});
    // The local header of b.txt names another file and gives another
    // method: the central record is followed, the difference reported.
    const std::size_t local = 30 + 5 + 5;
    // Byte 30 of a local header is the first of its name, so b.txt becomes x.txt there; byte 8 is
    // the low byte of the method, changed from 0, stored, to 9.
    zip[local + 30] = 'x';
    zip[local + 8] = 9;
    WriteFile("m.zip", zip);
    const CliResult list = RunTqunzip({"-l", "m.zip"});
    EXPECT_EQ(list.Status, 0) << list.Err;
    EXPECT_EQ(list.Err, "");
    const CliResult r = RunTqunzip({"m.zip", "-d", "out"});
    EXPECT_EQ(r.Status, 1);
    EXPECT_TRUE(Contains(r.Err, "b.txt: the local header disagrees with the central directory (name, method)")) << r.Err;
    EXPECT_EQ(TreeOf("out"), (Tree{"a.txt", "b.txt"}));
    // The text comes out right only if the data are read as stored, the central record's method.
    EXPECT_EQ(ReadFile("out/b.txt"), BytesOf("beta"));
}

TEST(CentralDirectory, EntriesThatShareTheirDataAreRefusedAsAnOverlapBomb) {
    TempDir dir;
    Bytes zip = writers::BuildZip({Entry("a.txt", "alpha"), Entry("b.txt", "alpha")});
    // b.txt's central record points at a.txt's local header.
    const std::size_t central = 2 * (30 + 5 + 5);
    // The directory starts at 80 and its first record takes 46 + 5 bytes, so the second begins at
    // 131; its local header offset lies 42 bytes in, at 173. Zero there is where a.txt begins.
    const std::size_t offsetField = central + 46 + 5 + 42;
    for (int k = 0; k < 4; ++k) zip[offsetField + k] = 0;
    WriteFile("bomb.zip", zip);
    const CliResult r = RunTqunzip({"bomb.zip", "-d", "out"});
    EXPECT_EQ(r.Status, 12);
    EXPECT_TRUE(Contains(r.Err, "overlapped components (possible zip bomb)")) << r.Err;
    // Entries before the overlap is met are kept: a.txt is already written when the run ends.
    EXPECT_EQ(TreeOf("out"), (Tree{"a.txt"}));
}

TEST(CentralDirectory, AnEntryPastWhatTheSizesHoldIsRefusedAsTooLargeNotAsDamaged) {
    TempDir dir;
    writers::ZipEntry big = Entry("big.bin", "xyz", 3);
    // The central record's sizes in a ZIP64 field: 2^64 - 16 bytes out of 3.
    std::string field;
    // The ZIP64 field gives the uncompressed size first and the compressed size second, each as
    // two 32-bit halves, low half first.
    for (const uint64_t v : {~0ull - 15, 3ull}) {
        Put32(field, static_cast<uint32_t>(v));
        Put32(field, static_cast<uint32_t>(v >> 32));
    }
    // The explicit length 4 keeps the zero bytes, at which a plain literal would end. They spell
    // id 1 and length 16, two 8-byte sizes.
    big.CentralExtra = std::string("\x01\x00\x10\x00", 4) + field;
    Bytes zip = writers::BuildZip({big, Entry("small.txt", "ok")});
    const std::size_t central = (30 + 7 + 3) + (30 + 9 + 2);
    // The 32-bit sizes at 20 and 24 must be all ones, or the ZIP64 values would not be consulted.
    for (const std::size_t at : {central + 20, central + 24})
        for (int k = 0; k < 4; ++k) zip[at + k] = 0xFF;
    WriteFile("big.zip", zip);
    const CliResult r = RunTqunzip({"-t", "big.zip"});
    EXPECT_EQ(r.Status, 81);
    EXPECT_TRUE(Contains(r.Err, "big.bin: larger than tqunzip can extract; skipped")) << r.Err;
    EXPECT_FALSE(Contains(r.Err, "CRC")) << r.Err;
    // Refusing one entry must not stop the run, so the next is still tested.
    EXPECT_TRUE(Contains(r.Out, "testing: small.txt")) << r.Out;
}

TEST(CentralDirectory, VerboseListingsShowHostVersionAttributesAndComments) {
    TempDir dir;
    writers::ZipEntry script = Entry("run.sh", "#!/bin/sh\n", 3);
    // The Unix mode sits in the upper 16 bits: a regular file with permissions 755, listed as
    // -rwxr-xr-x.
    script.ExternalAttributes = 0100755u << 16;
    script.Comment = "starts the board";
    writers::ZipEntry readOnly = Entry("READ.ME", "hello", 0);
    readOnly.ExternalAttributes = 0x21;  // read-only, archive
    WriteFile("v.zip", writers::BuildZip({script, readOnly}));
    const CliResult r = RunTqunzip({"-v", "v.zip"});
    EXPECT_EQ(r.Status, 0) << r.Err;
    const std::vector<std::string> lines = LinesOf(r.Out);
    // Finds the first line ending in the name, since names close their rows; without a match it
    // returns an empty string, which fails the checks that use it.
    const auto row = [&](const std::string& name) {
        for (const std::string& line : lines)
            if (line.size() >= name.size() && line.compare(line.size() - name.size(), name.size(), name) == 0)
                return line;
        return std::string();
    };
    EXPECT_TRUE(Contains(row("run.sh"), "  Unix       2.0  -rwxr-xr-x  run.sh")) << r.Out;
    EXPECT_TRUE(Contains(row("READ.ME"), "  MS-DOS     2.0  ra          READ.ME")) << r.Out;
    EXPECT_TRUE(Contains(r.Out, "run.sh\n            comment: starts the board\n")) << r.Out;
    EXPECT_FALSE(Contains(RunTqunzip({"-l", "v.zip"}).Out, "starts the board"));
}

TEST(CentralDirectory, LowercaseNamesAreMadeOnlyOfEntriesFromDos) {
    TempDir dir;
    WriteFile("l.zip", writers::BuildZip({Entry("DOCS\\README.TXT", "dos", 0), Entry("Makefile.UP", "unix", 3)}));
    const CliResult r = RunTqunzip({"-L", "l.zip", "-d", "out"});
    EXPECT_EQ(r.Status, 0) << r.Err;
    // The DOS entry's backslash also becomes a folder separator, while the Unix entry keeps its
    // capitals.
    EXPECT_EQ(TreeOf("out"), (Tree{"docs/", "docs/readme.txt", "Makefile.UP"}));
}

}  // namespace
