// The code trees of the implode compressor: length-limited code lengths,
// the codes that the format's tree construction gives them, and the
// run-length description that carries the lengths in the stream.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/writers/zip_container.h"

namespace writers {

// The longest code the tree descriptions can state.
constexpr int MaxImplodeCodeLength = 16;

// A code as it is written: Bits holds the code with its first stream bit
// in the lowest place.
struct ImplodeCode {
    uint16_t Bits;
    uint8_t Length;
};

// Optimal code lengths of 1 to MaxLength bits for symbols with these counts
// (package-merge). Every symbol gets a length, also one that never occurs,
// since the descriptions list every symbol; and the lengths fill the code
// space exactly, which the decoder's tree construction needs to give every
// symbol a code of its own. Requires 2 to 2^MaxLength symbols.
std::vector<uint8_t> LimitedCodeLengths(const std::vector<uint64_t>& counts, int maxLength);

// The codes that the decoder builds from these lengths: the longest length,
// and within a length the highest symbol, gets the all-zero code; the others
// count up from there; the most significant code bit comes first.
std::vector<ImplodeCode> ImplodeCodes(const std::vector<uint8_t>& lengths);

// The description of the lengths: one byte holding the number of runs - 1,
// then per run of up to 16 equal lengths one byte, (run - 1) << 4 | (length - 1).
Bytes TreeDescription(const std::vector<uint8_t>& lengths);

}  // namespace writers
