// CRC-32 by folding: the register is a polynomial over GF(2), and what
// matters is its remainder modulo the CRC polynomial P. A 16-byte block M
// that stands D bytes before the end of a longer stretch contributes
// M * x^(8D) mod P, so it can be moved forward ("folded") onto a later block
// by two carry-less multiplications of its 64-bit halves with the constants
// x^(8D+64) mod P and x^(8D) mod P, and an exclusive or. Four blocks are
// folded 64 bytes forward at a time; at the end they are folded into one,
// whose 16 bytes are then run through the table form with the bytes left
// over. The data are held bit-reflected, as the register is, which is why
// each constant is its reflection shifted left by one bit.
#include "unzip/decode/crc32.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace tqzip {

#if defined(__x86_64__) || defined(__i386__)

namespace {

#define CRC_FOLDING_TARGET __attribute__((target("pclmul,sse2")))

CRC_FOLDING_TARGET inline __m128i Fold(__m128i block, __m128i constants) {
    return _mm_xor_si128(_mm_clmulepi64_si128(block, constants, 0x00), _mm_clmulepi64_si128(block, constants, 0x11));
}

CRC_FOLDING_TARGET inline __m128i Load(const uint8_t* bytes) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
}

}  // namespace

bool CarrylessMultiplyAvailable() { return __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse2"); }

CRC_FOLDING_TARGET uint32_t CrcUpdateFolded(uint32_t C, const uint8_t* bytes, std::size_t count) {
    // Low half: the constant for a block's first 8 bytes; high half: for its
    // last 8. x^544, x^480 mod P move a block 64 bytes forward; x^160, x^96
    // mod P move it 16 bytes.
    const __m128i by64 = _mm_set_epi64x(0x1C6E41596, 0x154442BD4);
    const __m128i by16 = _mm_set_epi64x(0x0CCAA009E, 0x1751997D0);
    // The register enters as the first four bytes' exclusive or.
    __m128i x0 = _mm_xor_si128(Load(bytes), _mm_cvtsi32_si128(static_cast<int>(C)));
    __m128i x1 = Load(bytes + 16);
    __m128i x2 = Load(bytes + 32);
    __m128i x3 = Load(bytes + 48);
    bytes += 64;
    count -= 64;
    while (count >= 64) {
        x0 = _mm_xor_si128(Fold(x0, by64), Load(bytes));
        x1 = _mm_xor_si128(Fold(x1, by64), Load(bytes + 16));
        x2 = _mm_xor_si128(Fold(x2, by64), Load(bytes + 32));
        x3 = _mm_xor_si128(Fold(x3, by64), Load(bytes + 48));
        bytes += 64;
        count -= 64;
    }
    __m128i x = _mm_xor_si128(Fold(x0, by16), x1);
    x = _mm_xor_si128(Fold(x, by16), x2);
    x = _mm_xor_si128(Fold(x, by16), x3);
    while (count >= 16) {
        x = _mm_xor_si128(Fold(x, by16), Load(bytes));
        bytes += 16;
        count -= 16;
    }
    alignas(16) uint8_t folded[16];
    _mm_store_si128(reinterpret_cast<__m128i*>(folded), x);
    return CrcUpdateSliced(CrcUpdateSliced(0, folded, sizeof folded), bytes, count);
}

#else

bool CarrylessMultiplyAvailable() { return false; }

uint32_t CrcUpdateFolded(uint32_t C, const uint8_t* bytes, std::size_t count) { return CrcUpdateSliced(C, bytes, count); }

#endif

}  // namespace tqzip
