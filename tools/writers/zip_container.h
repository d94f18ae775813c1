// Writes ZIP archives of the PKZIP 1.x layout: local headers with their
// data, then the central directory and the end record. The entries' data
// arrive already compressed; this writer only frames them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace writers {

using Bytes = std::vector<uint8_t>;

struct ZipEntry {
    std::string Name;
    uint16_t Method = 0;
    uint16_t Flags = 0;
    uint16_t ModTime = 0;       // DOS time
    uint16_t ModDate = 0x21;    // DOS date; 1980-01-01 when not set
    uint32_t Crc32 = 0;         // of the uncompressed data
    uint32_t UncompressedSize = 0;
    Bytes Data;                 // the compressed data as stored
    // The central record's own fields, as later tools fill them.
    uint16_t VersionMadeBy = 11;      // 1.1 on MS-DOS
    uint16_t InternalAttributes = 0;  // bit 0: the entry is text
    uint32_t ExternalAttributes = 0;
    std::string CentralExtra;         // the central record's extra field
    std::string Comment;              // the entry's comment
};

// Appends Value as Width bytes, least significant first, as every number of
// the ZIP records is written; Out is a byte vector or a text.
template <class Container>
void PutLittleEndian(Container& out, uint64_t value, int width) {
    for (int k = 0; k < width; ++k) out.push_back(static_cast<typename Container::value_type>(value >> (8 * k)));
}

// CRC-32 of the ZIP format over Data.
uint32_t Crc32Of(const Bytes& data);

// The whole archive. VersionNeeded is 10 for stored and 10 or more for the
// other methods, as the old compressors wrote it.
Bytes BuildZip(const std::vector<ZipEntry>& entries, const std::string& comment = "");

// A stored entry holding Data as it is.
ZipEntry StoredEntry(const std::string& name, const Bytes& data);

// An entry of Method whose data, Compressed, another tool compressed from
// Original.
ZipEntry PackedEntry(const std::string& name, uint16_t method, uint16_t flags, const Bytes& original, Bytes compressed);

}  // namespace writers
