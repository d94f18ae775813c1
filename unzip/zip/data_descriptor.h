// The data descriptor of later tools, which follows an entry's data when
// its flag bit 3 is set: the CRC-32 and both sizes.
#pragma once

#include <cstdint>

#include "unzip/zip/archive_input.h"
#include "unzip/zip/format.h"
#include "unzip/zip/local_record.h"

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

// What follows an entry's data.
struct TDataEnd {
    uint32_t Crc32 = 0;             // what the output is checked against: the descriptor's CRC, or the header's
    bool DescriptorAgrees = true;   // no descriptor, or one that gives the data's sizes
};
// Reads the descriptor that Record says follows its data, the input standing
// just past data of CompressedSize bytes that decode to UncompressedSize.
// From 4-byte fields, the sizes' low 32 bits must agree.
TDataEnd ReadDataEnd(TArchiveInput& Input, const TLocalRecord& Record, int64_t CompressedSize,
                     int64_t UncompressedSize);

}  // namespace tqzip
