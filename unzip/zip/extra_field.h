// An extra field: blocks of a 2-byte id, a 2-byte size and that many bytes
// of data, one after another.
#pragma once

#include <cstdint>
#include <string>

namespace tqzip {

// The data of Extra's first block with this Id, or an empty text when it has
// none. A block that claims more than Extra holds gives what there is.
std::string ExtraBlock(const std::string& Extra, uint16_t Id);

}  // namespace tqzip
