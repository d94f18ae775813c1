#include "unzip/decode/crc32.h"

#include <array>
#include <bit>
#include <cstring>

namespace tqzip {

namespace {

// Tables[0] is the standard byte table. Tables[k][n] is the CRC of byte n
// followed by k zero bytes, which lets eight bytes be folded in at once.
using CrcTables = std::array<std::array<uint32_t, 256>, 8>;

constexpr CrcTables MakeCrcTables() {
    CrcTables tables{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        tables[0][n] = c;
    }
    for (std::size_t k = 1; k < tables.size(); ++k)
        for (uint32_t n = 0; n < 256; ++n)
            tables[k][n] = tables[0][tables[k - 1][n] & 0xFF] ^ (tables[k - 1][n] >> 8);
    return tables;
}

constexpr CrcTables Tables = MakeCrcTables();
// The eight-byte step reads the bytes as two little-endian words.
static_assert(std::endian::native == std::endian::little);
static_assert(Tables[0][1] == 0x77073096u);

}  // namespace

uint32_t CrcUpdate(uint32_t C, uint8_t B) { return Tables[0][(C ^ B) & 0xFF] ^ (C >> 8); }

uint32_t CrcUpdateBlock(uint32_t C, const uint8_t* bytes, std::size_t count) {
    static const bool folding = CarrylessMultiplyAvailable();
    static const bool wideFolding = WideCarrylessMultiplyAvailable();
    if (count >= 256 && wideFolding) return CrcUpdateWideFolded(C, bytes, count);
    if (count >= 64 && folding) return CrcUpdateFolded(C, bytes, count);
    return CrcUpdateSliced(C, bytes, count);
}

uint32_t CrcUpdateSliced(uint32_t C, const uint8_t* bytes, std::size_t count) {
    while (count >= 8) {
        uint32_t low, high;
        std::memcpy(&low, bytes, 4);
        std::memcpy(&high, bytes + 4, 4);
        low ^= C;
        C = Tables[7][low & 0xFF] ^ Tables[6][(low >> 8) & 0xFF] ^ Tables[5][(low >> 16) & 0xFF] ^
            Tables[4][low >> 24] ^ Tables[3][high & 0xFF] ^ Tables[2][(high >> 8) & 0xFF] ^
            Tables[1][(high >> 16) & 0xFF] ^ Tables[0][high >> 24];
        bytes += 8;
        count -= 8;
    }
    while (count-- > 0) C = CrcUpdate(C, *bytes++);
    return C;
}

}  // namespace tqzip
