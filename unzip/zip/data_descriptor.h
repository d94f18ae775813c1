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
    bool Zip64 = false;  // the sizes were 8 bytes each
};
// Reads the descriptor at the input's next byte: with or without its
// signature, with 8-byte sizes when Zip64 is set.
TDataDescriptor ReadDataDescriptor(TArchiveInput& Input, bool Zip64);

// Whether D gives these sizes: all of them, or, from 4-byte fields, their
// low 32 bits.
bool DescriptorAgrees(const TDataDescriptor& D, int64_t CompressedSize, int64_t UncompressedSize);

}  // namespace tqzip
