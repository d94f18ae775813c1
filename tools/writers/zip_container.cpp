/*
 * Builds the whole archive in memory by appending fields to one byte vector. StoredEntry takes
 * checksum and length from the uncompressed bytes, PackedEntry starts from its result and swaps in
 * the compressed bytes, and BuildZip walks the entries twice, the second pass using offsets noted
 * in the first. Text lengths and the entry count go into 16-bit fields, sizes and offsets into
 * 32-bit ones, so callers must stay within those ranges.
 */
#include "tools/writers/zip_container.h"

#include <array>

namespace writers {

namespace {

constexpr uint16_t VersionNeeded = 10;

// Keeps only the low 16 bits: 0x12345 is written as 45 23.
void Put16(Bytes& out, uint32_t v) { PutLittleEndian(out, v, 2); }

void Put32(Bytes& out, uint32_t v) { PutLittleEndian(out, v, 4); }

void PutText(Bytes& out, const std::string& name) { out.insert(out.end(), name.begin(), name.end()); }

}  // namespace

uint32_t Crc32Of(const Bytes& data) {
    // Built once, on the first call, and shared by later ones.
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            // Eight shifts, one per bit of the index: 128 becomes 1 after seven, and the eighth
            // makes it 0xEDB88320.
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    // Starting from all ones makes leading zero bytes count; with the final inversion, empty data
    // gives 0.
    uint32_t c = 0xFFFFFFFF;
    for (uint8_t b : data) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
    return ~c;
}

Bytes BuildZip(const std::vector<ZipEntry>& entries, const std::string& comment) {
    Bytes out;
    std::vector<uint32_t> offsets;
    for (const ZipEntry& e : entries) {
        // Taken before the header is appended. A first entry with a 5-byte name and 10 data bytes
        // fills 30 + 5 + 10 bytes, so the second starts at 45.
        offsets.push_back(static_cast<uint32_t>(out.size()));
        Put32(out, 0x04034B50);
        Put16(out, VersionNeeded);
        Put16(out, e.Flags);
        Put16(out, e.Method);
        Put16(out, e.ModTime);
        Put16(out, e.ModDate);
        Put32(out, e.Crc32);
        Put32(out, static_cast<uint32_t>(e.Data.size()));
        Put32(out, e.UncompressedSize);
        Put16(out, static_cast<uint32_t>(e.Name.size()));
        // No local extra field; CentralExtra goes into the central record only.
        Put16(out, 0);
        PutText(out, e.Name);
        out.insert(out.end(), e.Data.begin(), e.Data.end());
    }
    const uint32_t centralStart = static_cast<uint32_t>(out.size());
    for (std::size_t k = 0; k < entries.size(); ++k) {
        const ZipEntry& e = entries[k];
        Put32(out, 0x02014B50);
        Put16(out, e.VersionMadeBy);
        Put16(out, VersionNeeded);
        Put16(out, e.Flags);
        Put16(out, e.Method);
        Put16(out, e.ModTime);
        Put16(out, e.ModDate);
        Put32(out, e.Crc32);
        Put32(out, static_cast<uint32_t>(e.Data.size()));
        Put32(out, e.UncompressedSize);
        Put16(out, static_cast<uint32_t>(e.Name.size()));
        Put16(out, static_cast<uint32_t>(e.CentralExtra.size()));
        Put16(out, static_cast<uint32_t>(e.Comment.size()));
        Put16(out, 0);  // disk number
        Put16(out, e.InternalAttributes);
        Put32(out, e.ExternalAttributes);
        Put32(out, offsets[k]);
        PutText(out, e.Name);
        PutText(out, e.CentralExtra);
        PutText(out, e.Comment);
    }
    // Measured before the end record is appended, which must not count.
    const uint32_t centralSize = static_cast<uint32_t>(out.size()) - centralStart;
    Put32(out, 0x06054B50);
    Put16(out, 0);
    Put16(out, 0);
    Put16(out, static_cast<uint32_t>(entries.size()));
    Put16(out, static_cast<uint32_t>(entries.size()));
    Put32(out, centralSize);
    Put32(out, centralStart);
    Put16(out, static_cast<uint32_t>(comment.size()));
    PutText(out, comment);
    return out;
}

ZipEntry StoredEntry(const std::string& name, const Bytes& data) {
    ZipEntry e;
    e.Name = name;
    e.Method = 0;
    e.Crc32 = Crc32Of(data);
    e.UncompressedSize = static_cast<uint32_t>(data.size());
    e.Data = data;
    return e;
}

ZipEntry PackedEntry(const std::string& name, uint16_t method, uint16_t flags, const Bytes& original, Bytes compressed) {
    // Checksum and size must come from the original, so only Data is replaced below.
    ZipEntry e = StoredEntry(name, original);
    e.Method = method;
    e.Flags = flags;
    e.Data = std::move(compressed);
    return e;
}

}  // namespace writers
