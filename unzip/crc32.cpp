/*
 * Updates a CRC-32 one byte at a time, with one lookup in a table built at compile time in place
 * of eight single-bit steps.
 */
#include "crc32.h"

#include <array>

namespace {

constexpr std::array<uint32_t, 256> MakeCrcTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        // For n = 128, seven plain shifts bring the bit down to 1, and the eighth step gives
        // 0xEDB88320.
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

constexpr std::array<uint32_t, 256> CrcTable = MakeCrcTable();
static_assert(CrcTable[1] == 0x77073096u);

}  // namespace

uint32_t CrcUpdate(uint32_t C, uint8_t B) { return CrcTable[(C ^ B) & 0xFF] ^ (C >> 8); }
