/*
 * Takes the CRC and sizes that trail an entry's data off the input, and checks such sizes against
 * a pair the caller holds.
 */
#include "unzip/zip/data_descriptor.h"

#include "unzip/zip/little_endian.h"

namespace tqzip {

TDataDescriptor ReadDataDescriptor(TArchiveInput& Input, bool Zip64) {
    uint8_t first[4];
    ReadArchiveBytes(Input, first, 4);
    TDataDescriptor d;
    // Without a signature, these four bytes are already the CRC, so nothing more is read before
    // the sizes.
    if (LittleEndian(first, 4) == DataDescriptorSignature) {
        ReadArchiveBytes(Input, first, 4);
    }
    d.Crc32 = static_cast<uint32_t>(LittleEndian(first, 4));
    const int width = Zip64 ? 8 : 4;
    uint8_t sizes[16];
    ReadArchiveBytes(Input, sizes, static_cast<uint16_t>(2 * width));
    d.CompressedSize = LittleEndian(sizes, width);
    d.UncompressedSize = LittleEndian(sizes + width, width);
    d.Zip64 = Zip64;
    return d;
}

bool DescriptorAgrees(const TDataDescriptor& D, int64_t CompressedSize, int64_t UncompressedSize) {
    // A size of 0x100000005 leaves 5 in a 4-byte field, so the caller's value is masked before
    // comparing.
    const uint64_t mask = D.Zip64 ? UINT64_MAX : UINT32_MAX;
    return D.CompressedSize == (static_cast<uint64_t>(CompressedSize) & mask) &&
           D.UncompressedSize == (static_cast<uint64_t>(UncompressedSize) & mask);
}

}  // namespace tqzip
