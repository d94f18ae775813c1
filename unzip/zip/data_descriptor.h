// The data descriptor of later tools, which follows an entry's data when
// its flag bit 3 is set: the CRC-32 and both sizes.
#pragma once

#include <cstdint>

#include "unzip/zip/archive_input.h"
#include "unzip/zip/format.h"

namespace tqzip {

struct TDataDescriptor {
    uint32_t Crc32 = 0;
    uint64_t CompressedSize = 0;
    uint64_t UncompressedSize = 0;
};
// Reads the descriptor at the input's next byte: with or without its
// signature, with 8-byte sizes when Zip64 is set.
TDataDescriptor ReadDataDescriptor(TArchiveInput& Input, bool Zip64);

}  // namespace tqzip
