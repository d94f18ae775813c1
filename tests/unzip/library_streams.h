// The compressed data of the later methods as their libraries write them,
// for tests that build entries by hand: bzip2 (method 12), LZMA with the
// 9-byte header of ZIP entries (14), a Zstandard frame (93), an xz stream (95).
#pragma once

#include <cstdint>

#include "tools/writers/zip_container.h"

namespace library_streams {

using writers::Bytes;

Bytes Bzip2Of(const Bytes& data);
// With EndMarker, the stream ends with an end marker (the entry's flag bit
// 1); without, it ends at the data's size.
Bytes LzmaEntryDataOf(const Bytes& data, bool endMarker);
Bytes ZstdOf(const Bytes& data);
Bytes XzOf(const Bytes& data);

}  // namespace library_streams
