// Every method's stream cut after each of its bytes and decoded on both
// roads: how the decoder ends at each cut, and that the output is what the
// bytes before the cut hold, never more. A cut is made two ways: the
// entry's own size says K (its data end there), or the entry's size says
// the whole stream and the archive holds K bytes of it.
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <string>

#include "tests/support/test_support.h"
#include "tests/unzip/library_streams.h"
#include "tests/unzip/shrink_codes.h"
#include "tools/writers/legacy_methods.h"
#include "unzip/decode/in_memory_decode.h"
#include "unzip/zip/format.h"

namespace {

using namespace testing_support;
using tqzip::TDecodeEnd;

// Words with repeats for the matches, and the byte 0x90, which reducing
// escapes.
Bytes Sample() {
    const std::string text = "the word was with him, and the word was light; the light shined in the dark, "
                             "and the dark took it not. \x90 the word was with him \x90\x90 and the light";
    return {text.begin(), text.end()};
}

// A raw deflate stream of Data, as zlib makes it.
Bytes Deflate(const Bytes& data) {
    z_stream z{};
    EXPECT_EQ(deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY), Z_OK);
    Bytes out(deflateBound(&z, static_cast<uLong>(data.size())));
    z.next_in = const_cast<Bytes::value_type*>(data.data());
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

char Letter(const std::optional<TDecodeEnd>& end) {
    if (!end) return '-';
    switch (*end) {
        case TDecodeEnd::Completed: return 'C';
        case TDecodeEnd::DataEnded: return 'D';
        case TDecodeEnd::Damaged: return 'X';
        case TDecodeEnd::LimitReached: return 'L';
    }
    return '?';
}

struct Decoded {
    tqzip::TDecodedEntry Plain;  // with events: every item on the plain road
    tqzip::TDecodedEntry Bulk;   // without: the bulk road takes what it can
};

// Decodes Data[0 .. Held) as an entry of CompressedSize bytes and CRC on both
// roads, and requires the two to agree. The one known difference is left
// out: how far into refused data a library reads before it refuses them
// depends on how much it is handed at once; nothing reads the count after
// a damaged entry.
Decoded DecodeBoth(const tqzip::TDecoderParams& params, int32_t compressedSize, uint32_t crc, const Bytes& data,
                   std::size_t held) {
    Decoded d{tqzip::DecodeEntryBytes(params, compressedSize, crc, data.data(), held, true),
              tqzip::DecodeEntryBytes(params, compressedSize, crc, data.data(), held, false)};
    EXPECT_EQ(d.Bulk.Output, d.Plain.Output);
    const bool refusedByALibrary = params.Method >= 8 && d.Bulk.End == TDecodeEnd::Damaged;
    if (!refusedByALibrary) {
        EXPECT_EQ(d.Bulk.Consumed, d.Plain.Consumed);
    }
    EXPECT_EQ(d.Bulk.End, d.Plain.End);
    EXPECT_EQ(d.Bulk.Messages.size(), d.Plain.Messages.size());
    for (std::size_t m = 0; m < std::min(d.Bulk.Messages.size(), d.Plain.Messages.size()); ++m)
        EXPECT_EQ(tqzip::CzechText(d.Bulk.Messages[m]), tqzip::CzechText(d.Plain.Messages[m]));
    return d;
}

struct CutCase {
    const char* Name;
    uint16_t Method;
    uint16_t Flags;
    Bytes (*Compress)(const Bytes&, uint16_t flags);
    // Whether the entry ends at its declared size, which the output reaches
    // once the cut holds every item; else it ends with its data.
    bool EndsAtItsSize;
};

Bytes AsStored(const Bytes& data, uint16_t) { return data; }
Bytes Shrunk(const Bytes& data, uint16_t) { return writers::Shrink(data); }
template <int Factor>
Bytes Reduced(const Bytes& data, uint16_t) { return writers::Reduce(data, Factor); }
Bytes Imploded(const Bytes& data, uint16_t flags) { return writers::Implode(data, flags); }
Bytes Deflated(const Bytes& data, uint16_t) { return Deflate(data); }
Bytes Bzip2(const Bytes& data, uint16_t) { return library_streams::Bzip2Of(data); }
Bytes Lzma(const Bytes& data, uint16_t flags) { return library_streams::LzmaEntryDataOf(data, flags & 2); }
Bytes Zstd(const Bytes& data, uint16_t) { return library_streams::ZstdOf(data); }
Bytes Xz(const Bytes& data, uint16_t) { return library_streams::XzOf(data); }

// Stored and shrunk data have no end of their own: they end with the
// entry's data, and only an archive that ends first cuts them short. The
// others end at their declared size (the later methods also at their
// stream's end), and every cut before it ends with the data. An LZMA stream
// ends at an end marker (flag bit 1) or at the declared size.
const CutCase Cases[] = {
    {"Stored", 0, 0, AsStored, false},
    {"Shrunk", 1, 0, Shrunk, false},
    {"Reduced1", 2, 0, Reduced<1>, true},
    {"Reduced2", 3, 0, Reduced<2>, true},
    {"Reduced3", 4, 0, Reduced<3>, true},
    {"Reduced4", 5, 0, Reduced<4>, true},
    {"Imploded4KTwoTrees", 6, 0, Imploded, true},
    {"Imploded8KTwoTrees", 6, 2, Imploded, true},
    {"Imploded4KThreeTrees", 6, 4, Imploded, true},
    {"Imploded8KThreeTrees", 6, 6, Imploded, true},
    {"Deflated", 8, 0, Deflated, true},
    {"Bzip2", 12, 0, Bzip2, true},
    {"LzmaWithEndMarker", 14, 2, Lzma, true},
    {"LzmaEndingAtItsSize", 14, 0, Lzma, true},
    {"Zstd", 93, 0, Zstd, true},
    {"Xz", 95, 0, Xz, true},
};

class CutStream : public ::testing::TestWithParam<CutCase> {};

TEST_P(CutStream, EndsAtEveryCutWithinWhatTheCutHolds) {
    const CutCase& c = GetParam();
    const Bytes original = Sample();
    const Bytes stream = c.Compress(original, c.Flags);
    const std::size_t n = stream.size();
    const int32_t size = static_cast<int32_t>(original.size());
    const tqzip::TDecoderParams params{c.Method, c.Flags, size, size, true};
    const uint32_t crc = writers::Crc32Of(original);

    std::string entryCuts, archiveCuts, expectedEntryCuts, expectedArchiveCuts;
    for (std::size_t k = 0; k <= n; ++k) {
        SCOPED_TRACE("cut after " + std::to_string(k) + " of " + std::to_string(n) + " bytes");
        const Decoded byEntry = DecodeBoth(params, static_cast<int32_t>(k), crc, stream, k);
        const Decoded byArchive = DecodeBoth(params, static_cast<int32_t>(n), crc, stream, k);
        for (const Decoded* d : {&byEntry, &byArchive}) {
            const Bytes& out = d->Plain.Output;
            // The bound: what the cut holds decodes to the start of the
            // whole output, and nothing beyond it is made up.
            ASSERT_LE(out.size(), original.size());
            EXPECT_TRUE(std::equal(out.begin(), out.end(), original.begin()));
            EXPECT_LE(d->Plain.Consumed, static_cast<int32_t>(n));
        }
        EXPECT_LE(byEntry.Plain.Consumed, static_cast<int32_t>(k));
        if (k == n) {
            EXPECT_EQ(byEntry.Plain.Output, original);
            EXPECT_TRUE(byEntry.Plain.Messages.empty());
        }
        entryCuts += Letter(byEntry.Plain.End);
        archiveCuts += Letter(byArchive.Plain.End);
        if (c.EndsAtItsSize) {
            expectedEntryCuts += byEntry.Plain.Output == original ? 'C' : 'D';
            expectedArchiveCuts += byArchive.Plain.Output == original ? 'C' : 'D';
        } else {
            expectedEntryCuts += 'C';
            expectedArchiveCuts += k == n ? 'C' : 'D';
        }
    }
    // One letter per cut, from none to all of the stream: C completed, D
    // data ended, X damaged, L limit reached.
    RecordProperty("CutByEntrySize", entryCuts);
    RecordProperty("CutByArchiveEnd", archiveCuts);
    EXPECT_EQ(entryCuts, expectedEntryCuts) << "cut by the entry's size";
    EXPECT_EQ(archiveCuts, expectedArchiveCuts) << "cut by the archive's end";
}

INSTANTIATE_TEST_SUITE_P(AtEveryByte, CutStream, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<CutCase>& info) { return std::string(info.param.Name); });

// The ends that no cut gives: damage, a declared size below or above what
// the data hold, and the caller's limit.
struct EndCase {
    const char* Name;
    uint16_t Method;
    Bytes Data;
    int32_t UncompressedSize;
    int32_t OutputLimit;
    TDecodeEnd End;
    std::size_t OutputSize;
    uint16_t Flags = 0;
};

Bytes TooWideShrinkCode() {
    CodeStream codes;
    codes.Code('a');
    for (int k = 0; k < 5; ++k) codes.Widen();
    return codes.Code(0x3FFF).Bytes();
}

class OtherEnds : public ::testing::TestWithParam<EndCase> {};

TEST_P(OtherEnds, EndAsTheDataAndTheLimitSay) {
    const EndCase& c = GetParam();
    const tqzip::TDecoderParams params{c.Method, c.Flags, c.UncompressedSize, c.OutputLimit, true};
    const Decoded d = DecodeBoth(params, static_cast<int32_t>(c.Data.size()), 0, c.Data, c.Data.size());
    EXPECT_EQ(d.Plain.End, c.End);
    EXPECT_EQ(d.Plain.Output.size(), c.OutputSize);
    const Bytes original = Sample();
    EXPECT_TRUE(c.Method < 8 || std::equal(d.Plain.Output.begin(), d.Plain.Output.end(), original.begin()));
}

INSTANTIATE_TEST_SUITE_P(
    DecodeEnds, OtherEnds,
    ::testing::Values(
        // A block of the reserved type 3.
        EndCase{"DeflateRefused", 8, {0x07, 0x00}, 100, 100, TDecodeEnd::Damaged, 0},
        EndCase{"ShrinkCodeWiderThanTheTable", 1, TooWideShrinkCode(), 100, 100, TDecodeEnd::Damaged, 1},
        // Output stops at the declared size, which ends the entry.
        EndCase{"DeflateStoppedAtItsDeclaredSize", 8, Deflate(Sample()), 40, 40, TDecodeEnd::Completed, 40},
        // A limit of the caller's below the declared size stops it first.
        EndCase{"DeflateStoppedAtTheLimit", 8, Deflate(Sample()), 1000, 40, TDecodeEnd::LimitReached, 40},
        // Each library refuses data that are not its stream.
        EndCase{"Bzip2NotAStream", 12, BytesOf("BZx9 not bzip2"), 100, 100, TDecodeEnd::Damaged, 0},
        EndCase{"ZstdNotAFrame", 93, BytesOf("not a zstd frame"), 100, 100, TDecodeEnd::Damaged, 0},
        EndCase{"XzNotAStream", 95, BytesOf("not an xz stream"), 100, 100, TDecodeEnd::Damaged, 0},
        // The properties of LZMA are 5 bytes, their first below 9 * 5 * 5.
        EndCase{"LzmaPropertiesOfAnotherSize", 14, {0x10, 0x02, 4, 0, 0x5D, 0, 0, 1, 0, 0}, 100, 100,
                TDecodeEnd::Damaged, 0},
        EndCase{"LzmaPropertiesOutOfRange", 14, {0x10, 0x02, 5, 0, 225, 0, 0, 1, 0, 0}, 100, 100,
                TDecodeEnd::Damaged, 0},
        // An end marker ends the stream, before the declared size too (the
        // CRC then tells); without one, the stream must end at the declared
        // size, and liblzma finds that it goes on.
        EndCase{"LzmaEndMarkerBeforeItsSize", 14, library_streams::LzmaEntryDataOf(Sample(), true),
                static_cast<int32_t>(Sample().size()) + 10, static_cast<int32_t>(Sample().size()) + 10,
                TDecodeEnd::Completed, Sample().size(), 2},
        EndCase{"LzmaWithoutEndMarkerGoingOnPastItsSize", 14, library_streams::LzmaEntryDataOf(Sample(), false), 40,
                40, TDecodeEnd::Damaged, 40},
        EndCase{"ZstdStoppedAtItsDeclaredSize", 93, library_streams::ZstdOf(Sample()), 40, 40,
                TDecodeEnd::Completed, 40}),
    [](const ::testing::TestParamInfo<EndCase>& info) { return std::string(info.param.Name); });

}  // namespace
