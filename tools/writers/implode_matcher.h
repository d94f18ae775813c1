// The LZ77 layer of the implode compressor: the data as a sequence of
// literals and back-references into a window of 4096 or 8192 bytes.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/writers/zip_container.h"

namespace writers {

struct ImplodeToken {
    uint16_t Length;  // 0 for a literal, else the match length
    uint16_t Value;   // the literal byte, or the match's offset back (1 to the window size)
};

// Greedy matching with one step of lazy evaluation over hash chains.
// Matches run from MinLength to MaxLength bytes and reach at most
// WindowSize bytes back, never before the data's first byte.
std::vector<ImplodeToken> FindImplodeMatches(const Bytes& data, uint32_t windowSize, uint32_t minLength,
                                             uint32_t maxLength);

}  // namespace writers
