/*
 * Decodes size records from raw little-endian bytes: the ZIP64 field found by walking an extra
 * field, and the descriptor read from the input. The extra field is searched anew on each call,
 * and nothing is kept between calls.
 */
#include "data_descriptor.h"

namespace tqzip {

namespace {

uint64_t LittleEndian(const uint8_t* p, int bytes) {
    uint64_t value = 0;
    // Starts at the highest byte: 34 12 in hexadecimal gives 0x12, then 0x1234.
    for (int k = bytes - 1; k >= 0; --k) value = value << 8 | p[k];
    return value;
}

// The ZIP64 field's data, or an empty text when there is none.
std::string Zip64Field(const std::string& extra) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(extra.data());
    std::size_t at = 0;
    while (at + 4 <= extra.size()) {
        const auto id = static_cast<uint16_t>(LittleEndian(bytes + at, 2));
        const auto size = static_cast<std::size_t>(LittleEndian(bytes + at + 2, 2));
        // substr cuts the data short when the stated size runs past the end of the extra field.
        if (id == Zip64ExtraId) return extra.substr(at + 4, size);
        at += 4 + size;
    }
    return {};
}

}  // namespace

// A ZIP64 field with no data counts as absent.
bool HasZip64Field(const std::string& Extra) { return !Zip64Field(Extra).empty(); }

void ApplyZip64Sizes(TLocalHeader& Header, const std::string& Extra) {
    const std::string field = Zip64Field(Extra);
    const auto* bytes = reinterpret_cast<const uint8_t*>(field.data());
    std::size_t at = 0;
    // The field holds the uncompressed size, then the compressed size, each
    // only where the header's own reads as 0xFFFFFFFF.
    for (int32_t* size : {&Header.UncompressedSize, &Header.CompressedSize}) {
        // As a signed number, 0xFFFFFFFF is -1. A size that is not -1 takes no bytes of the field,
        // so the compressed size may be the first value there.
        if (*size != -1 || at + 8 > field.size()) continue;
        const uint64_t value = LittleEndian(bytes + at, 8);
        at += 8;
        // A larger value leaves the header's -1 in place, but its eight bytes are already passed,
        // so the next size is still read from the right spot.
        if (value <= 0x7FFFFFFF) *size = static_cast<int32_t>(value);
    }
}

TDataDescriptor ReadDataDescriptor(TArchiveInput& Input, bool Zip64) {
    uint8_t first[4];
    ReadArchiveBytes(Input, first, 4);
    TDataDescriptor d;
    if (LittleEndian(first, 4) == DataDescriptorSignature) {
        // Without a signature, the four bytes already read are the CRC; with one, the next four
        // replace them.
        ReadArchiveBytes(Input, first, 4);
    }
    d.Crc32 = static_cast<uint32_t>(LittleEndian(first, 4));
    const int width = Zip64 ? 8 : 4;
    uint8_t sizes[16];
    ReadArchiveBytes(Input, sizes, static_cast<uint16_t>(2 * width));
    d.CompressedSize = LittleEndian(sizes, width);
    d.UncompressedSize = LittleEndian(sizes + width, width);
    return d;
}

}  // namespace tqzip
