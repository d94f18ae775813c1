// The compressors of the PKZIP 1.x methods, used by tests to make fixtures
// and to build the bundled book archive.
#pragma once

#include <cstdint>

#include "tools/writers/zip_container.h"

namespace writers {

// When the shrink writer clears its table once the table is full.
enum class ShrinkClearing {
    // After a literal: every code added hangs from a code in the table.
    AfterALiteral,
    // Right after the code in hand, whose string the next code added
    // extends. The clear may free that code, so the code added hangs from a
    // free prefix; once the prefix is handed out again, a code read may meet
    // it in its chain as the code about to be added. Archives of the
    // format's early years hold such streams.
    AfterTheCodeInHand,
};

// LZW with codes of 9 to 13 bits and partial clearing (method 1).
Bytes Shrink(const Bytes& data, ShrinkClearing clearing = ShrinkClearing::AfterALiteral);
// A shrunk stream, and how many of its codes have a chain that meets, below
// the code itself, the code the decoder is about to add.
struct ShrunkStream {
    Bytes Data;
    int ChainsThroughTheNextCode;
};
ShrunkStream ShrinkCounting(const Bytes& data, ShrinkClearing clearing);
// Probabilistic follower sets over an LZ77 layer; Factor 1 to 4 is method 1 + Factor.
Bytes Reduce(const Bytes& data, int factor);
// LZ77 with Shannon-Fano trees (method 6). Flags bit 1: 8192-byte window;
// bit 2: literals coded through a third tree.
Bytes Implode(const Bytes& data, uint16_t flags);

// A named entry compressed by Method (0 to 6); Flags is written to the
// header and, for method 6, chooses the window and the trees.
ZipEntry CompressedEntry(const std::string& name, const Bytes& data, uint16_t method, uint16_t flags = 0);

}  // namespace writers
