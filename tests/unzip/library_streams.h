// The compressed data of the later methods as their libraries write them,
// for tests that build entries by hand: bzip2 (method 12), LZMA with the
// 9-byte header of ZIP entries (14), a Zstandard frame (93), an xz stream
// (95); and the local record that frames such data when written to a pipe.
#pragma once

#include <cstdint>
#include <string>

#include "tools/writers/zip_container.h"

namespace library_streams {

using writers::Bytes;

Bytes Bzip2Of(const Bytes& data);
// With EndMarker, the stream ends with an end marker (the entry's flag bit
// 1); without, it ends at the data's size.
Bytes LzmaEntryDataOf(const Bytes& data, bool endMarker);
Bytes ZstdOf(const Bytes& data);
Bytes XzOf(const Bytes& data);

// A local record as a writer to a pipe makes it: flag bit 3, the header's
// CRC and sizes 0, and a data descriptor with its signature after the data,
// giving the CRC of Original and the sizes of Data and Original.
Bytes PipedRecord(const std::string& name, uint16_t method, uint16_t flags, const Bytes& data, const Bytes& original);

}  // namespace library_streams
