// The compressors of the PKZIP 1.x methods, used by tests to make fixtures
// and to build the bundled book archive.
#pragma once

#include <cstdint>

#include "tools/writers/zip_container.h"

namespace writers {

// LZW with codes of 9 to 13 bits and partial clearing (method 1).
Bytes Shrink(const Bytes& data);
// Probabilistic follower sets over an LZ77 layer; Factor 1 to 4 is method 1 + Factor.
Bytes Reduce(const Bytes& data, int factor);
// LZ77 with Shannon-Fano trees (method 6). Flags bit 1: 8192-byte window;
// bit 2: literals coded through a third tree.
Bytes Implode(const Bytes& data, uint16_t flags);

// A named entry compressed by Method (0 to 6); Flags is written to the
// header and, for method 6, chooses the window and the trees.
ZipEntry CompressedEntry(const std::string& name, const Bytes& data, uint16_t method, uint16_t flags = 0);

}  // namespace writers
