// The ZIP records this extractor reads, and the numbers that name their
// parts. An archive is read front to back as local records (header, name,
// extra field, compressed data) up to the first central directory header;
// all numbers are little-endian.
#pragma once

#include <cstdint>

namespace tqzip {

// Record signatures, as little-endian numbers.
constexpr uint32_t LocalHeaderSignature = 0x04034B50;    // "PK\3\4": a local header follows
constexpr uint32_t CentralHeaderSignature = 0x02014B50;  // "PK\1\2": the central directory starts; the walk ends

// The 26 bytes of a local header that follow its signature.
struct TLocalHeader {
    uint16_t VersionNeeded;     // not consulted
    uint16_t Flags;             // general-purpose bits (see flag:: below)
    uint16_t Method;            // compression method: selects the decoder (see method:: below)
    uint16_t ModTime;           // DOS time: low half of the output file's date-time
    uint16_t ModDate;           // DOS date: high half of the output file's date-time
    uint32_t Crc32;             // CRC-32 of the uncompressed data
    int64_t CompressedSize;     // bytes of compressed data: the 32-bit field handled as signed, or
                                // unsigned and widened by a ZIP64 field in later records
    int64_t UncompressedSize;   // bytes of output; the end test of reducing and imploding
    uint16_t NameLength;        // bytes of the name
    uint16_t ExtraLength;       // bytes of the extra field
};
constexpr int LocalHeaderSize = 26;

// The longest entry name (and extra field) taken in full; a longer one is
// reported, consumed whole, and cut to this length.
constexpr int MaxNameLength = 255;

// Compression methods of the PKZIP 1.x era, and the later ones decoded as
// an option of the extraction. Any other number is reported as unknown and
// the entry is passed over.
namespace method {
constexpr uint16_t Stored = 0;        // copied as it stands
constexpr uint16_t Shrunk = 1;        // LZW with partial clearing
constexpr uint16_t ReducedFirst = 2;  // 2 to 5: follower sets and an escape coding, factor = method - 1
constexpr uint16_t ReducedLast = 5;
constexpr uint16_t Imploded = 6;      // Shannon-Fano trees over a sliding window
constexpr uint16_t Deflated = 8;      // of the PKZIP 2 era; decoded only as an option of the extraction
constexpr uint16_t Bzip2 = 12;        // a bzip2 stream
constexpr uint16_t Lzma = 14;         // an LZMA header (version, properties), then a raw LZMA stream
constexpr uint16_t Zstd = 93;         // a Zstandard frame
constexpr uint16_t Xz = 95;           // an xz stream
}  // namespace method

// General-purpose flag bits.
namespace flag {
constexpr uint16_t Encrypted = 0x0001;           // the data are encrypted
constexpr uint16_t SizesAfterData = 0x0008;      // CRC and sizes follow the data in a data descriptor
constexpr uint16_t ImplodeLargeWindow = 0x0002;  // imploded: 8192-byte window, 7 raw low distance bits (else 4096, 6)
constexpr uint16_t ImplodeLiteralTree = 0x0004;  // imploded: literals coded through a third tree (else 8 raw bits)
constexpr uint16_t LzmaEndMarker = 0x0002;       // LZMA: the stream ends with an end marker (else at the size)
constexpr uint16_t Utf8Name = 0x0800;            // the name is UTF-8 (else code page 437); read when names are converted
}  // namespace flag

// A data descriptor: an optional signature, then the CRC-32 and the two
// sizes, 4 bytes each (8 each when the local header has a ZIP64 extra field).
constexpr uint32_t DataDescriptorSignature = 0x08074B50;  // "PK\7\8"
// The extra field that carries 64-bit sizes.
constexpr uint16_t Zip64ExtraId = 0x0001;

// The most output an entry whose sizes follow its data may give: its size
// is not known while it is decoded, and the extractor handles entries below
// 2 GiB.
constexpr int32_t SizesAfterDataCeiling = 0x7FFFFFFF;

// The two buffers of a run: one refill of the archive input, one write of
// the output.
constexpr int32_t InBufferSize = 8192;
constexpr int32_t OutBufferSize = 8192;

}  // namespace tqzip
