// The records of later tools that the walk reads when
// TExtractOptions::LaterMethods is on: the ZIP64 sizes of a local header's
// extra field, and the data descriptor that follows an entry's data when
// flag bit 3 is set.
#pragma once

#include <cstdint>
#include <string>

#include "archive_input.h"
#include "format.h"

namespace tqzip {

// Whether Extra (an extra field as read) holds a ZIP64 field.
bool HasZip64Field(const std::string& Extra);
// Takes the sizes of a ZIP64 field for those of Header that read as
// 0xFFFFFFFF, where they fit below 2 GiB.
void ApplyZip64Sizes(TLocalHeader& Header, const std::string& Extra);

struct TDataDescriptor {
    uint32_t Crc32 = 0;
    uint64_t CompressedSize = 0;
    uint64_t UncompressedSize = 0;
};
// Reads the descriptor at the input's next byte: with or without its
// signature, with 8-byte sizes when Zip64 is set.
TDataDescriptor ReadDataDescriptor(TArchiveInput& Input, bool Zip64);

}  // namespace tqzip
