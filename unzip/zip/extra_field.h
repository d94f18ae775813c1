// An extra field: blocks of a 2-byte id, a 2-byte size and that many bytes
// of data, one after another.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>

namespace tqzip {

// The data of Extra's first block with this Id, or an empty text when it has
// none. A block that claims more than Extra holds gives what there is.
std::string ExtraBlock(const std::string& Extra, uint16_t Id);

// The 4-byte form of a size or offset whose value is in the ZIP64 field.
constexpr uint32_t Zip64Marker = 0xFFFFFFFF;

// A ZIP64 field's data hold an 8-byte value for each size or offset whose
// 4-byte form in the record reads as all ones, in a fixed order. Reads them
// into the fields of Wanted that are not null (null for those that do not
// read as all ones), in that order; a value the data run short of leaves
// its field as it was. Gives where the values end in the data.
std::size_t ReadZip64Values(const std::string& Zip64, std::initializer_list<uint64_t*> Wanted);

}  // namespace tqzip
