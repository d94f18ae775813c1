// mkdamaged: writes the damaged archives that the extractor's tests replay,
// the same bytes on every run.
//
//   mkdamaged OUTDIR
//
// Each archive is built with the project's writers and then damaged by
// byte surgery (a cut, a flipped bit, a forged header field), or holds
// compressed data made bit by bit to reach one limit of a decoder.
#include <fstream>
#include <iostream>

#include "tools/damaged/hand_streams.h"
#include "tools/writers/legacy_methods.h"

namespace {

using writers::Bytes;
using writers::ZipEntry;

// Fields of a local header, as offsets from its signature.
constexpr std::size_t LocalHeaderSize = 30;
constexpr std::size_t SignatureAt = 0;
constexpr std::size_t CompressedSizeAt = 18;
constexpr std::size_t ExtraLengthAt = 28;

struct Fixture {
    std::string Name;
    Bytes Archive;
};

Bytes BytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }

// Text that every method compresses: three copies of a few verses, each
// with its own number, so that there are runs of literals and long matches.
Bytes Sample() {
    const std::string verses =
        "In the beginning was the Word, and the Word was with God, and the Word was God. "
        "The same was in the beginning with God. All things were made by him; and without him "
        "was not any thing made that was made. In him was life; and the life was the light of men. "
        "And the light shineth in darkness; and the darkness comprehended it not.";
    std::string text;
    for (char copy = '1'; copy <= '3'; ++copy) text += copy + std::string(": ") + verses + "\r\n";
    return BytesOf(text);
}

void Put16At(Bytes& archive, std::size_t at, uint16_t value) {
    archive[at] = static_cast<uint8_t>(value);
    archive[at + 1] = static_cast<uint8_t>(value >> 8);
}

void Put32At(Bytes& archive, std::size_t at, uint32_t value) {
    Put16At(archive, at, static_cast<uint16_t>(value));
    Put16At(archive, at + 2, static_cast<uint16_t>(value >> 16));
}

// Where each entry's local header starts in the archive that BuildZip writes.
std::vector<std::size_t> HeaderOffsets(const std::vector<ZipEntry>& entries) {
    std::vector<std::size_t> offsets;
    std::size_t at = 0;
    for (const ZipEntry& e : entries) {
        offsets.push_back(at);
        at += LocalHeaderSize + e.Name.size() + e.Data.size();
    }
    return offsets;
}

Bytes CutAt(const Bytes& archive, std::size_t length) {
    return Bytes(archive.begin(), archive.begin() + static_cast<std::ptrdiff_t>(length));
}

ZipEntry Entry(const std::string& name, uint16_t method, uint16_t flags, const Bytes& data, uint32_t size,
               uint32_t crc32) {
    ZipEntry e;
    e.Name = name;
    e.Method = method;
    e.Flags = flags;
    e.Data = data;
    e.UncompressedSize = size;
    e.Crc32 = crc32;
    return e;
}

struct MethodCase {
    std::string Label;
    uint16_t Method;
    uint16_t Flags;
};

const std::vector<MethodCase> EveryMethod = {
    {"stored", 0, 0},    {"shrunk", 1, 0},    {"reduced2", 2, 0},  {"reduced3", 3, 0},  {"reduced4", 4, 0},
    {"reduced5", 5, 0},  {"imploded0", 6, 0}, {"imploded2", 6, 2}, {"imploded4", 6, 4}, {"imploded6", 6, 6},
};

// The second header stops after its CRC: both sizes and both lengths are
// left to read as all ones.
Fixture CutInHeader() {
    const std::vector<ZipEntry> entries = {writers::StoredEntry("first.txt", BytesOf("first")),
                                           writers::StoredEntry("second.txt", BytesOf("second"))};
    return {"cut_in_header.zip", CutAt(writers::BuildZip(entries), HeaderOffsets(entries)[1] + CompressedSizeAt)};
}

// The second signature reads 50 4B 03 09.
Fixture BadSignature() {
    const std::vector<ZipEntry> entries = {writers::StoredEntry("one.txt", BytesOf("one")),
                                           writers::StoredEntry("two.txt", BytesOf("two"))};
    Bytes archive = writers::BuildZip(entries);
    archive[HeaderOffsets(entries)[1] + SignatureAt + 3] = 0x09;
    return {"bad_signature.zip", archive};
}

// A name of 300 bytes: only the first 255 are kept.
Fixture LongName() {
    const std::string name = "long" + std::string(296, 'n');
    return {"long_name.zip", writers::BuildZip({writers::StoredEntry(name, BytesOf("a name of 300 bytes"))})};
}

// An extra field of 300 bytes after the first entry's name.
Fixture LongExtraField() {
    const std::vector<ZipEntry> entries = {writers::StoredEntry("extra.txt", BytesOf("extra")),
                                           writers::StoredEntry("next.txt", BytesOf("next"))};
    Bytes archive = writers::BuildZip(entries);
    Put16At(archive, ExtraLengthAt, 300);
    archive.insert(archive.begin() + static_cast<std::ptrdiff_t>(LocalHeaderSize + entries[0].Name.size()), 300,
                   0xAB);
    return {"long_extra_field.zip", archive};
}

// Sizes with the top bit set: a stored entry of 0x80000000 compressed bytes
// (none follow); imploded and reduced entries of 0x80000000 output bytes,
// whose data hold only their tables, so that the next header is found
// whether or not one item is decoded; an entry passed over (it lies in a
// folder) whose size points back at its own header; and an entry after it.
Fixture NegativeSizes() {
    const std::vector<ZipEntry> entries = {
        Entry("neg.txt", 0, 0, {}, 4, writers::Crc32Of(BytesOf("data"))),
        Entry("imploded.bin", 6, 0, damaged::ImplodedTreesOnly(), 0x80000000, 0),
        Entry("reduced.bin", 2, 0, damaged::ReducedSetsOnly(), 0x80000000, 0),
        writers::StoredEntry("sub/back.bin", BytesOf("back")),
        writers::StoredEntry("after.txt", BytesOf("after")),
    };
    Bytes archive = writers::BuildZip(entries);
    const std::vector<std::size_t> at = HeaderOffsets(entries);
    Put32At(archive, at[0] + CompressedSizeAt, 0x80000000);
    const std::size_t backToHeader = LocalHeaderSize + entries[3].Name.size();
    Put32At(archive, at[3] + CompressedSizeAt, static_cast<uint32_t>(-static_cast<int64_t>(backToHeader)));
    return {"negative_sizes.zip", archive};
}

Fixture UnknownMethods() {
    const Bytes seven = BytesOf("seven");
    const Bytes eight = BytesOf("eight");
    return {"unknown_methods.zip",
            writers::BuildZip({Entry("seven.txt", 7, 0, seven, 5, writers::Crc32Of(seven)),
                               Entry("eight.txt", 8, 0, eight, 5, writers::Crc32Of(eight)),
                               writers::StoredEntry("after.txt", BytesOf("after"))})};
}

Fixture OnlyEndRecord() { return {"only_end_record.zip", writers::BuildZip({})}; }

ZipEntry SampleEntry(const MethodCase& c) { return writers::CompressedEntry("data.txt", Sample(), c.Method, c.Flags); }

std::size_t DataStart(const ZipEntry& e) { return LocalHeaderSize + e.Name.size(); }

// The end of the tree description that starts at At: a byte giving the
// number of description bytes - 1, then those bytes.
std::size_t DescriptionEnd(const Bytes& data, std::size_t at) { return at + 1 + data[at] + 1; }

// The bytes of the follower sets at the head of reduced data: 256 counts of
// 6 bits, each followed by as many 8-bit followers.
std::size_t FollowerSetsEnd(const Bytes& data) {
    std::size_t bit = 0;
    for (int set = 0; set < 256; ++set) {
        uint32_t count = 0;
        for (int k = 0; k < 6; ++k, ++bit) count |= static_cast<uint32_t>(data[bit / 8] >> bit % 8 & 1) << k;
        bit += count * 8;
    }
    return (bit + 7) / 8;
}

// How many bytes of the compressed data are tables rather than coded
// content: the follower sets of reduced data, the tree descriptions of
// imploded data.
std::size_t HeadSize(const ZipEntry& e) {
    if (e.Method >= 2 && e.Method <= 5) return FollowerSetsEnd(e.Data);
    if (e.Method != 6) return 0;
    const int trees = (e.Flags & 4) != 0 ? 3 : 2;
    std::size_t at = 0;
    for (int k = 0; k < trees; ++k) at = DescriptionEnd(e.Data, at);
    return at;
}

// The place Part/Whole of the way through the coded content, past the head.
std::size_t ContentAt(const ZipEntry& e, std::size_t part, std::size_t whole) {
    const std::size_t head = HeadSize(e);
    return DataStart(e) + head + (e.Data.size() - head) * part / whole;
}

// Cut halfway through the coded content.
Fixture CutInData(const MethodCase& c) {
    const ZipEntry e = SampleEntry(c);
    return {"cut_" + c.Label + ".zip", CutAt(writers::BuildZip({e}), ContentAt(e, 1, 2))};
}

// Two flipped bits, a third and two thirds of the way into the coded content.
Fixture FlipsInData(const MethodCase& c) {
    const ZipEntry e = SampleEntry(c);
    Bytes archive = writers::BuildZip({e});
    archive[ContentAt(e, 1, 3)] ^= 0x08;
    archive[ContentAt(e, 2, 3)] ^= 0x40;
    return {"flip_" + c.Label + ".zip", archive};
}

// Cut two bytes into one tree description: with the large window into the
// second (the distance tree's with two trees, the length tree's with
// three), otherwise into the first (the length tree's, or the literal
// tree's).
Fixture CutInTrees(const MethodCase& c) {
    const ZipEntry e = SampleEntry(c);
    const bool largeWindow = (c.Flags & 2) != 0;
    const std::size_t tree = largeWindow ? DescriptionEnd(e.Data, 0) : 0;
    return {"cut_trees_" + c.Label + ".zip", CutAt(writers::BuildZip({e}), DataStart(e) + tree + 2)};
}

// Cut halfway through the follower sets of reduced data.
Fixture CutInFollowerSets(const MethodCase& c) {
    const ZipEntry e = SampleEntry(c);
    return {"cut_sets_" + c.Label + ".zip", CutAt(writers::BuildZip({e}), DataStart(e) + HeadSize(e) / 2)};
}

Fixture ShrunkPast13Bits() {
    return {"shrunk_past_13_bits.zip", writers::BuildZip({Entry("data.txt", 1, 0, damaged::ShrunkPast13Bits(), 3,
                                                                writers::Crc32Of(BytesOf("ABC")))})};
}

Fixture ImplodedOverlongDescriptions() {
    return {"imploded_overlong_descriptions.zip",
            writers::BuildZip({Entry("data.txt", 6, 0, damaged::ImplodedOverlongDescriptions(), 6,
                                     writers::Crc32Of(BytesOf("AAAAAA")))})};
}

// The header's CRC is that of the symbols as the writer meant them, with
// the oversized set's follower 40 in third place.
Fixture ReducedOversizedFollowerSet() {
    const Bytes meant = {'B', 0x00, damaged::OversizedSetFollower40, 'C'};
    return {"reduced_oversized_follower_set.zip",
            writers::BuildZip({Entry("data.txt", 5, 0, damaged::ReducedOversizedFollowerSet(), 4,
                                     writers::Crc32Of(meant))})};
}

// Names that would leave the destination, then one that stays in it.
Fixture UnsafeNames() {
    std::vector<ZipEntry> entries;
    for (const std::string name : {"../up.txt", "sub/../../up2.txt", "/zelk-damaged-slash.txt",
                                   "\\zelk-damaged-backslash.txt", "C:drive.txt", "C:\\zelk-damaged-drive.txt"})
        entries.push_back(writers::StoredEntry(name, BytesOf("outside")));
    entries.push_back(writers::StoredEntry("ok.txt", BytesOf("inside")));
    return {"unsafe_names.zip", writers::BuildZip(entries)};
}

std::vector<Fixture> AllFixtures() {
    std::vector<Fixture> all = {CutInHeader(),      BadSignature(),          LongName(),
                                LongExtraField(),   NegativeSizes(),         UnknownMethods(),
                                OnlyEndRecord(),    ShrunkPast13Bits(),      ImplodedOverlongDescriptions(),
                                ReducedOversizedFollowerSet(), UnsafeNames()};
    for (const MethodCase& c : EveryMethod) {
        all.push_back(CutInData(c));
        all.push_back(FlipsInData(c));
        if (c.Method == 6) all.push_back(CutInTrees(c));
        if (c.Method == 2) all.push_back(CutInFollowerSets(c));
    }
    return all;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: mkdamaged OUTDIR\n";
        return 64;
    }
    for (const Fixture& f : AllFixtures()) {
        const std::string path = std::string(argv[1]) + "/" + f.Name;
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(f.Archive.data()), static_cast<std::streamsize>(f.Archive.size()));
        if (!out) {
            std::cerr << "mkdamaged: cannot write " << path << '\n';
            return 1;
        }
    }
    return 0;
}
