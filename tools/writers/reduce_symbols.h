// The first layer of reducing: bytes into a stream of symbols in which the
// escape byte 144 (0x90) introduces a literal 144 or a match.
#pragma once

#include "tools/writers/zip_container.h"

namespace writers::reduce {

constexpr uint8_t EscapeByte = 0x90;

// The symbols for Data with compression factor Factor (1 to 4): literals,
// the pair 144, 0 for a literal 144, and matches of 3 or more bytes reaching
// back as far as the factor allows (512, 1024, 2048 or 4096 bytes).
Bytes EscapeSymbols(const Bytes& data, int factor);

}  // namespace writers::reduce
