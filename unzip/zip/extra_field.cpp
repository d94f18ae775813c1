/*
 * Finds a block in an extra field by its id, and unpacks the 8-byte values of a ZIP64 block.
 */
#include "unzip/zip/extra_field.h"

#include <cstddef>

#include "unzip/zip/little_endian.h"

namespace tqzip {

std::string ExtraBlock(const std::string& Extra, uint16_t Id) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(Extra.data());
    std::size_t at = 0;
    while (at + 4 <= Extra.size()) {
        const uint16_t id = LittleEndian16(bytes + at);
        const std::size_t size = LittleEndian16(bytes + at + 2);
        if (id == Id) return Extra.substr(at + 4, size);
        // An oversized block puts the position past the end, which ends the loop.
        at += 4 + size;
    }
    return {};
}

std::size_t ReadZip64Values(const std::string& Zip64, std::initializer_list<uint64_t*> Wanted) {
    std::size_t at = 0;
    for (uint64_t* field : Wanted) {
        // A null takes no bytes: given {null, &c} and 8 bytes, c is read from offset 0.
        if (field == nullptr || at + 8 > Zip64.size()) continue;
        *field = LittleEndian(reinterpret_cast<const uint8_t*>(Zip64.data()) + at, 8);
        at += 8;
    }
    return at;
}

}  // namespace tqzip
