// ZIP numbers are little-endian: the byte at the lowest address is the
// least significant.
#pragma once

#include <cstdint>

namespace tqzip {

// The Bytes-byte number (1 to 8) at P.
inline uint64_t LittleEndian(const uint8_t* P, int Bytes) {
    uint64_t value = 0;
    for (int k = Bytes - 1; k >= 0; --k) value = value << 8 | P[k];
    return value;
}

inline uint16_t LittleEndian16(const uint8_t* P) { return static_cast<uint16_t>(LittleEndian(P, 2)); }
inline uint32_t LittleEndian32(const uint8_t* P) { return static_cast<uint32_t>(LittleEndian(P, 4)); }

}  // namespace tqzip
