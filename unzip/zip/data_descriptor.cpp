/*
 * Consumes what follows an entry's data and compares its sizes with the caller's; the CRC-32 is
 * only passed back, for the caller to check.
 */
#include "unzip/zip/data_descriptor.h"

#include "unzip/zip/little_endian.h"

namespace tqzip {

namespace {

bool Agrees(const TDataDescriptor& d, int64_t compressedSize, int64_t uncompressedSize) {
    // With 4-byte fields, a size of 0x100000005 is stored as 5 and still agrees.
    const uint64_t mask = d.Zip64 ? UINT64_MAX : UINT32_MAX;
    return d.CompressedSize == (static_cast<uint64_t>(compressedSize) & mask) &&
           d.UncompressedSize == (static_cast<uint64_t>(uncompressedSize) & mask);
}

}  // namespace

TDataDescriptor ReadDataDescriptor(TArchiveInput& Input, bool Zip64) {
    uint8_t first[4];
    ReadArchiveBytes(Input, first, 4);
    TDataDescriptor d;
    // Without a signature these four bytes are already the CRC-32, so nothing more is read before
    // the sizes.
    if (LittleEndian(first, 4) == DataDescriptorSignature) {
        ReadArchiveBytes(Input, first, 4);
    }
    d.Crc32 = static_cast<uint32_t>(LittleEndian(first, 4));
    const int width = Zip64 ? 8 : 4;
    uint8_t sizes[16];
    // Bytes past the archive's end come as 0xFF, so sizes cut off entirely read as all ones.
    ReadArchiveBytes(Input, sizes, static_cast<uint16_t>(2 * width));
    d.CompressedSize = LittleEndian(sizes, width);
    d.UncompressedSize = LittleEndian(sizes + width, width);
    d.Zip64 = Zip64;
    return d;
}

TDataEnd ReadDataEnd(TArchiveInput& Input, const TLocalRecord& Record, int64_t CompressedSize,
                     int64_t UncompressedSize) {
    // Nothing is consumed here, so the input stays just past the data.
    if (!Record.HasDescriptor) return {Record.Header.Crc32, true};
    const TDataDescriptor d = ReadDataDescriptor(Input, Record.Zip64Descriptor);
    return {d.Crc32, Agrees(d, CompressedSize, UncompressedSize)};
}

}  // namespace tqzip
