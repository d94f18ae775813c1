// Archives that later tools updated, read with the LaterMethods option:
// deflated entries through zlib, data descriptors after the data, and clear
// refusals of encrypted entries and other later methods. Info-ZIP zip makes
// the later records; the tests that need it are skipped where it is absent.
#include <gtest/gtest.h>

#include <cstdlib>
#include <algorithm>
#include <filesystem>
#include <map>
#include <random>

#include "tests/support/test_support.h"
#include "tests/unzip/library_streams.h"
#include "tools/writers/legacy_methods.h"
#include "unzip/component/buffers.h"
#include "unzip/component/request.h"

namespace {

using namespace testing_support;
using namespace tqzip;

struct LaterRun {
    bool Completed = false;
    std::vector<TMessageId> Ids;
    std::vector<std::string> Texts;
    int Events = 0;
};

// Extracts every entry of Archive into the current folder, with LaterMethods
// on; with Events, a progress handler is set, so that the compressed data
// are fed byte by byte, as on a terminal.
LaterRun ExtractLater(const std::string& archive, bool events = false) {
    LaterRun run;
    TUnzipRequest request;
    request.FileSpecs[1] = "*.*";
    request.FileSpecCount = 1;
    TFileSpecSelector selector(request);
    const TStoredNaming naming;
    TUnzipJob job;
    job.ArchiveName = archive;
    job.Selector = &selector;
    job.Naming = &naming;
    job.Options.LaterMethods = true;
    job.Report = [&](const TMessage& m) {
        run.Ids.push_back(m.Id);
        run.Texts.push_back(CzechText(m));
    };
    if (events) job.Progress = [&](int16_t) { ++run.Events; };
    if (!AllocBuffers(job)) return run;
    job.ArchiveFile.emplace(archive);
    job.Input.Data = &*job.ArchiveFile;
    try {
        WalkArchive(job);
        run.Completed = true;
    } catch (...) {
    }
    return run;
}

bool HaveZip() { return std::system("zip -v >/dev/null 2>&1") == 0; }

void Shell(const std::string& command) { ASSERT_EQ(std::system(command.c_str()), 0) << command; }

Bytes Text(std::size_t size, unsigned seed) {
    std::mt19937 gen(seed);
    Bytes b;
    while (b.size() < size) {
        const int word = static_cast<int>(gen() % 9) + 2;
        for (int k = 0; k < word; ++k) b.push_back(static_cast<uint8_t>('a' + gen() % 6));
        b.push_back(gen() % 11 == 0 ? '\n' : ' ');
    }
    b.resize(size);
    return b;
}

// Our writers' entries of every PKZIP 1.x method, then Info-ZIP zip adds
// deflated ones to the same archive, copying ours as they stand.
TEST(LaterMethods, AMixedArchiveExtractsByteForByte) {
    if (!HaveZip()) GTEST_SKIP() << "zip is not installed";
    TempDir dir;
    const std::map<std::string, Bytes> originals = {
        {"stored.txt", Text(3000, 1)}, {"shrunk.txt", Text(9000, 2)}, {"reduced.txt", Text(9000, 3)},
        {"imploded.txt", Text(20000, 4)}};
    WriteFile("mixed.zip",
              writers::BuildZip({writers::StoredEntry("stored.txt", originals.at("stored.txt")),
                                 writers::CompressedEntry("shrunk.txt", originals.at("shrunk.txt"), 1),
                                 writers::CompressedEntry("reduced.txt", originals.at("reduced.txt"), 4),
                                 writers::CompressedEntry("imploded.txt", originals.at("imploded.txt"), 6, 6)}));
    std::filesystem::create_directory("add");
    WriteFile("add/deflated.txt", Text(50000, 5));
    WriteFile("add/small.txt", BytesOf("short text"));
    Shell("cd add && zip -q -6 ../mixed.zip deflated.txt small.txt");
    std::filesystem::create_directory("out");
    std::filesystem::current_path("out");
    const LaterRun run = ExtractLater("../mixed.zip");
    EXPECT_TRUE(run.Completed);
    EXPECT_TRUE(run.Texts.empty()) << run.Texts.front();
    for (const auto& [name, original] : originals) EXPECT_EQ(ReadFile(name), original) << name;
    EXPECT_EQ(ReadFile("deflated.txt"), ReadFile("../add/deflated.txt"));
    EXPECT_EQ(ReadFile("small.txt"), BytesOf("short text"));
}

// zip writing to a pipe cannot go back to fill the sizes in: every entry
// has flag bit 3 and a data descriptor after its data, with 4-byte sizes
// (-fz-) or ZIP64 ones (-fz), its signature there or left out. A deflate
// stream finds its own end; a stored entry's header gives its sizes. The
// descriptor is checked, and the walk goes on with the next entry.
TEST(LaterMethods, EntriesWithSizesAfterTheDataAreReadInStep) {
    if (!HaveZip()) GTEST_SKIP() << "zip is not installed";
    struct Case {
        const char* Name;
        std::string Options;
        bool Zip64;
        bool WithoutSignatures;
    };
    for (const Case& c : {Case{"4-byte descriptors", "-fz-", false, false},
                          Case{"ZIP64 descriptors", "-fz", true, false},
                          Case{"4-byte descriptors without signatures", "-fz-", false, true},
                          Case{"ZIP64 descriptors without signatures", "-fz", true, true},
                          Case{"stored, 4-byte descriptors", "-0 -fz-", false, false}}) {
        SCOPED_TRACE(c.Name);
        TempDir dir;
        WriteFile("one.txt", Text(40000, 6));
        WriteFile("two.txt", Text(300, 7));
        Shell("zip -q " + c.Options + " - one.txt two.txt | cat > piped.zip");
        Bytes archive = ReadFile("piped.zip");
        ASSERT_EQ(archive[6] & 0x08, 0x08) << "the entry has no data descriptor";
        // Version needed 4.5 marks the ZIP64 records.
        ASSERT_EQ(archive[4] == 45, c.Zip64);
        if (c.WithoutSignatures) {
            const Bytes signature{0x50, 0x4B, 0x07, 0x08};
            int removed = 0;
            for (auto at = archive.begin();
                 (at = std::search(at, archive.end(), signature.begin(), signature.end())) != archive.end(); ++removed)
                at = archive.erase(at, at + 4);
            ASSERT_EQ(removed, 2);
            WriteFile("piped.zip", archive);
        }
        std::filesystem::create_directory("out");
        std::filesystem::current_path("out");
        const LaterRun run = ExtractLater("../piped.zip");
        EXPECT_TRUE(run.Completed);
        EXPECT_TRUE(run.Texts.empty()) << run.Texts.front();
        EXPECT_EQ(ReadFile("one.txt"), ReadFile("../one.txt"));
        EXPECT_EQ(ReadFile("two.txt"), ReadFile("../two.txt"));
    }
}

// Sizes in the header, or in its ZIP64 field (-fz: the header's read
// 0xFFFFFFFF, the field gives the uncompressed size, then the compressed
// one). With progress events the deflate stream is fed byte by byte, each
// byte counted off the entry's data once.
TEST(LaterMethods, DeflatedEntriesOfKnownSizeDecodeWithAndWithoutEvents) {
    if (!HaveZip()) GTEST_SKIP() << "zip is not installed";
    for (const std::string zip64 : {"-fz-", "-fz"}) {
        TempDir dir;
        WriteFile("big.txt", Text(40000, 14));
        WriteFile("next.txt", BytesOf("next entry"));
        Shell("zip -q " + zip64 + " sized.zip big.txt next.txt");
        ASSERT_EQ(ReadFile("sized.zip")[18] == 0xFF, zip64 == "-fz") << "the header's sizes";
        for (const bool events : {false, true}) {
            SCOPED_TRACE(zip64 + (events ? ", with events" : ", without events"));
            std::filesystem::remove_all("out");
            std::filesystem::create_directory("out");
            std::filesystem::current_path("out");
            const LaterRun run = ExtractLater("../sized.zip", events);
            std::filesystem::current_path("..");
            EXPECT_TRUE(run.Completed);
            EXPECT_TRUE(run.Texts.empty()) << run.Texts.front();
            EXPECT_EQ(run.Events > 0, events);
            EXPECT_EQ(ReadFile("out/big.txt"), ReadFile("big.txt"));
            EXPECT_EQ(ReadFile("out/next.txt"), BytesOf("next entry"));
        }
    }
}

// Entries that cannot be extracted are each named with the reason; no file
// is made for them, a user's file of the same name stays, and the walk
// goes on. Deflate64, which no library of Debian's decodes, is refused by
// its name.
TEST(LaterMethods, EncryptedAndOtherMethodsAreRefusedByName) {
    if (!HaveZip()) GTEST_SKIP() << "zip is not installed";
    TempDir dir;
    writers::ZipEntry deflate64 = writers::StoredEntry("packed.txt", Text(2000, 9));
    deflate64.Method = 9;
    WriteFile("refused.zip", writers::BuildZip({deflate64}));
    WriteFile("secret.txt", Text(2000, 8));
    WriteFile("plain.txt", Text(2000, 10));
    Shell("zip -q -P password refused.zip secret.txt");
    Shell("zip -q refused.zip plain.txt");
    std::filesystem::create_directory("out");
    std::filesystem::current_path("out");
    WriteFile("secret.txt", BytesOf("a user's file"));
    const LaterRun run = ExtractLater("../refused.zip");
    EXPECT_TRUE(run.Completed);
    EXPECT_EQ(run.Ids, (std::vector<TMessageId>{TMessageId::UnsupportedMethod, TMessageId::Encrypted}));
    EXPECT_NE(run.Texts.at(0).find("packed.txt"), std::string::npos);
    EXPECT_NE(run.Texts.at(0).find("deflate64"), std::string::npos);
    EXPECT_NE(run.Texts.at(1).find("secret.txt"), std::string::npos);
    EXPECT_EQ(ReadFile("secret.txt"), BytesOf("a user's file"));
    EXPECT_FALSE(Exists("packed.txt"));
    EXPECT_EQ(ReadFile("plain.txt"), ReadFile("../plain.txt"));
}

// An encrypted entry whose sizes follow its data cannot be decoded, so
// nothing tells where it ends, though deflate could find the end of a
// stream in the clear: that is the one message, and the walk ends there.
TEST(LaterMethods, AnEncryptedEntryOfUnknownSizeEndsTheWalk) {
    if (!HaveZip()) GTEST_SKIP() << "zip is not installed";
    TempDir dir;
    WriteFile("s.txt", Text(2000, 15));
    WriteFile("t.txt", Text(2000, 16));
    Shell("zip -q -P pw - s.txt t.txt | cat > piped.zip");
    std::filesystem::create_directory("out");
    std::filesystem::current_path("out");
    const LaterRun run = ExtractLater("../piped.zip");
    EXPECT_TRUE(run.Completed);
    EXPECT_EQ(run.Ids, std::vector<TMessageId>{TMessageId::Undelimited});
    EXPECT_FALSE(Exists("s.txt"));
    EXPECT_FALSE(Exists("t.txt"));
}

// A deflate stream cut short gives what its data hold and the CRC message;
// one with garbage in it gives zlib's refusal in our words, then the CRC
// message; the next entry, where the header's size says it is, comes out
// whole. Where the sizes come after the data only the stream could tell
// where the entry ends: the walk ends there, and says so.
TEST(LaterMethods, DamagedDeflateStreamsAreReportedAndTheWalkGoesOn) {
    if (!HaveZip()) GTEST_SKIP() << "zip is not installed";
    TempDir dir;
    WriteFile("big.txt", Text(30000, 11));
    WriteFile("next.txt", BytesOf("next entry"));
    Shell("zip -q -fz- - big.txt next.txt | cat > piped.zip");
    Shell("zip -q sized.zip big.txt next.txt");
    struct Damage {
        const char* Name;
        std::string Archive;
        bool Garbage;
        std::vector<TMessageId> Messages;
    };
    for (const Damage& d :
         {Damage{"cut, sizes in the header", "sized.zip", false, {TMessageId::CrcMismatch}},
          Damage{"garbage, sizes in the header", "sized.zip", true, {TMessageId::DataDamaged, TMessageId::CrcMismatch}},
          Damage{"garbage, sizes after the data", "piped.zip", true,
                 {TMessageId::DataDamaged, TMessageId::Undelimited}}}) {
        SCOPED_TRACE(d.Name);
        Bytes archive = ReadFile(d.Archive);
        const std::size_t data = 30 + 7 + (archive[28] | archive[29] << 8);
        if (d.Garbage) {
            for (std::size_t k = data + 200; k < data + 260; ++k) archive[k] = static_cast<uint8_t>(k * 89);
        } else {
            // The stream's second half is gone: the header still gives the
            // full size, so the next record is sought where the size says.
            const std::size_t size = archive[18] | archive[19] << 8;
            for (std::size_t k = data + size / 2; k < data + size; ++k) archive[k] = 0;
        }
        WriteFile("damaged.zip", archive);
        std::filesystem::remove_all("out");
        std::filesystem::create_directory("out");
        std::filesystem::current_path("out");
        const LaterRun run = ExtractLater("../damaged.zip");
        std::filesystem::current_path("..");
        EXPECT_TRUE(run.Completed);
        EXPECT_EQ(run.Ids, d.Messages);
        EXPECT_EQ(Exists("out/next.txt"), d.Archive == "sized.zip");
        if (d.Archive == "sized.zip") {
            EXPECT_EQ(ReadFile("out/next.txt"), BytesOf("next entry"));
        }
    }
}

// A data descriptor whose CRC or sizes disagree with the data is reported.
TEST(LaterMethods, ADescriptorThatDisagreesIsReported) {
    if (!HaveZip()) GTEST_SKIP() << "zip is not installed";
    TempDir dir;
    WriteFile("one.txt", Text(5000, 12));
    WriteFile("two.txt", BytesOf("second"));
    Shell("zip -q -fz- - one.txt two.txt | cat > piped.zip");
    const Bytes archive = ReadFile("piped.zip");
    // The first descriptor: its signature, then CRC, sizes.
    const Bytes signature{0x50, 0x4B, 0x07, 0x08};
    const auto at = static_cast<std::size_t>(
        std::search(archive.begin(), archive.end(), signature.begin(), signature.end()) - archive.begin());
    ASSERT_LT(at, archive.size());
    for (const auto& [field, what] : std::vector<std::pair<std::size_t, TMessageId>>{
             {4, TMessageId::CrcMismatch}, {8, TMessageId::DescriptorMismatch}, {12, TMessageId::DescriptorMismatch}}) {
        SCOPED_TRACE(field);
        Bytes damaged = archive;
        damaged[at + field] ^= 0x01;
        WriteFile("damaged.zip", damaged);
        const LaterRun run = ExtractLater("damaged.zip");
        EXPECT_TRUE(run.Completed);
        EXPECT_EQ(run.Ids, std::vector<TMessageId>{what});
    }
}

// A deflated entry's output stops at the size its header declares: a
// forged small size cannot be inflated past, whatever the stream holds.
TEST(LaterMethods, DeflatedOutputStopsAtTheDeclaredSize) {
    if (!HaveZip()) GTEST_SKIP() << "zip is not installed";
    TempDir dir;
    WriteFile("zeros.bin", Bytes(1 << 20, 0));
    WriteFile("next.txt", BytesOf("next"));
    Shell("zip -q bomb.zip zeros.bin next.txt");
    Bytes archive = ReadFile("bomb.zip");
    archive[22] = 100;  // UncompressedSize: 100 bytes
    archive[23] = archive[24] = archive[25] = 0;
    WriteFile("bomb.zip", archive);
    std::filesystem::create_directory("out");
    std::filesystem::current_path("out");
    const LaterRun run = ExtractLater("../bomb.zip");
    EXPECT_EQ(run.Ids, std::vector<TMessageId>{TMessageId::CrcMismatch});
    EXPECT_EQ(ReadFile("zeros.bin"), Bytes(100, 0));
    EXPECT_EQ(ReadFile("next.txt"), BytesOf("next"));
}

struct LibraryMethod {
    const char* Name;
    uint16_t Method;
    uint16_t Flags;
    Bytes (*Compress)(const Bytes&);
};

Bytes LzmaWithEndMarker(const Bytes& data) { return library_streams::LzmaEntryDataOf(data, true); }

// The later methods whose streams mark their own end.
const LibraryMethod SelfEndingMethods[] = {{"bzip2", 12, 0, library_streams::Bzip2Of},
                                           {"LZMA with an end marker", 14, 2, LzmaWithEndMarker},
                                           {"zstd", 93, 0, library_streams::ZstdOf},
                                           {"xz", 95, 0, library_streams::XzOf}};

// Two piped entries of the method, then a stored one with its sizes in the
// header; Damage changes the first entry's data before they are framed.
Bytes PipedArchive(const LibraryMethod& m, const Bytes& one, const Bytes& two, void (*damage)(Bytes&) = nullptr) {
    Bytes data = m.Compress(one);
    if (damage != nullptr) damage(data);
    Bytes archive = library_streams::PipedRecord("one.txt", m.Method, m.Flags, data, one);
    const Bytes second = library_streams::PipedRecord("two.txt", m.Method, m.Flags, m.Compress(two), two);
    const Bytes last = writers::BuildZip({writers::StoredEntry("next.txt", BytesOf("next entry"))});
    archive.insert(archive.end(), second.begin(), second.end());
    archive.insert(archive.end(), last.begin(), last.end());
    return archive;
}

// Where an entry's sizes follow its data, its stream tells where it ends:
// the descriptor after it is checked, and the walk goes on with the next
// entry.
TEST(LaterMethods, SelfEndingStreamsEndEntriesWhoseSizesFollowTheData) {
    const Bytes one = Text(30000, 20);
    const Bytes two = Text(500, 21);
    for (const LibraryMethod& m : SelfEndingMethods) {
        SCOPED_TRACE(m.Name);
        TempDir dir;
        WriteFile("piped.zip", PipedArchive(m, one, two));
        const LaterRun run = ExtractLater("piped.zip");
        EXPECT_TRUE(run.Completed);
        EXPECT_TRUE(run.Texts.empty()) << run.Texts.front();
        EXPECT_EQ(ReadFile("one.txt"), one);
        EXPECT_EQ(ReadFile("two.txt"), two);
        EXPECT_EQ(ReadFile("next.txt"), BytesOf("next entry"));
    }
}

// A stream whose start its library refuses is named; where the sizes follow
// the data nothing else can tell where the entry ends, and the walk ends
// there, as it does for deflate.
TEST(LaterMethods, ARefusedSelfEndingStreamOfUnknownSizeEndsTheWalk) {
    for (const LibraryMethod& m : SelfEndingMethods) {
        SCOPED_TRACE(m.Name);
        TempDir dir;
        WriteFile("piped.zip", PipedArchive(m, Text(3000, 22), Text(300, 23), [](Bytes& data) {
                      for (std::size_t k = 0; k < 4; ++k) data[k] = 0xEE;
                  }));
        const LaterRun run = ExtractLater("piped.zip");
        EXPECT_TRUE(run.Completed);
        EXPECT_EQ(run.Ids, (std::vector<TMessageId>{TMessageId::DataDamaged, TMessageId::Undelimited}));
        EXPECT_FALSE(Exists("two.txt"));
    }
}

// An LZMA stream without an end marker ends at its size, which the header
// of a piped entry does not give: nothing can tell where it ends.
TEST(LaterMethods, AnLzmaStreamWithoutEndMarkerAndOfUnknownSizeEndsTheWalk) {
    TempDir dir;
    const Bytes one = Text(3000, 24);
    Bytes archive = library_streams::PipedRecord("one.txt", 14, 0, library_streams::LzmaEntryDataOf(one, false), one);
    const Bytes last = writers::BuildZip({writers::StoredEntry("next.txt", BytesOf("next entry"))});
    archive.insert(archive.end(), last.begin(), last.end());
    WriteFile("piped.zip", archive);
    const LaterRun run = ExtractLater("piped.zip");
    EXPECT_TRUE(run.Completed);
    EXPECT_EQ(run.Ids, std::vector<TMessageId>{TMessageId::Undelimited});
    EXPECT_FALSE(Exists("one.txt"));
    EXPECT_FALSE(Exists("next.txt"));
}

// A piped LZMA entry may decode up to the 2 GiB ceiling, so the output
// limit cannot cap a forged dictionary of 4 GiB: the decoder's memory limit
// refuses it instead of letting it claim 2 GiB.
TEST(LaterMethods, AnLzmaDictionaryPastTheMemoryLimitIsRefused) {
    TempDir dir;
    // The dictionary size follows the version, the properties' size and lc/lp/pb.
    WriteFile("piped.zip", PipedArchive(SelfEndingMethods[1], Text(3000, 25), Text(300, 26), [](Bytes& data) {
                  for (const std::size_t k : {5, 6, 7, 8}) data[k] = 0xFD;
              }));
    const LaterRun run = ExtractLater("piped.zip");
    EXPECT_TRUE(run.Completed);
    ASSERT_FALSE(run.Ids.empty());
    EXPECT_EQ(run.Ids.front(), TMessageId::DecoderNoMemory);
}

// The component's own extraction, as the reader runs it, knows nothing of
// deflate: method 8 is an unknown method there, whatever zlib could do.
TEST(LaterMethods, TheComponentStillCallsDeflateAnUnknownMethod) {
    if (!HaveZip()) GTEST_SKIP() << "zip is not installed";
    TempDir dir;
    WriteFile("d.txt", Text(4000, 13));
    Shell("zip -q D.ZIP d.txt");
    std::filesystem::remove("d.txt");
    const ExtractResult r = ExtractWith("D.ZIP");
    EXPECT_EQ(r.Messages, std::vector<std::string>{"Neznámá svinovací metoda užitá na [D.ZIP]: d.txt. Překračuji ..."});
    EXPECT_FALSE(Exists("d.txt"));
}

// Nor of the methods after it: each is an unknown method to the component,
// and no file is made.
TEST(LaterMethods, TheComponentStillCallsTheOtherLaterMethodsUnknown) {
    TempDir dir;
    const Bytes text = Text(4000, 25);
    std::vector<writers::ZipEntry> entries;
    for (const LibraryMethod& m : SelfEndingMethods) {
        entries.push_back(writers::PackedEntry("M" + std::to_string(m.Method) + ".TXT", m.Method, m.Flags, text,
                                               m.Compress(text)));
    }
    WriteFile("L.ZIP", writers::BuildZip(entries));
    const ExtractResult r = ExtractWith("L.ZIP");
    std::vector<std::string> expected;
    for (const writers::ZipEntry& e : entries) {
        expected.push_back("Neznámá svinovací metoda užitá na [L.ZIP]: " + e.Name + ". Překračuji ...");
    }
    EXPECT_EQ(r.Messages, expected);
    for (const writers::ZipEntry& e : entries) EXPECT_FALSE(Exists(e.Name)) << e.Name;
}

}  // namespace
