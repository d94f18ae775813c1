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
//
// Where the processor multiplies four such pairs in one instruction
// (VPCLMULQDQ on 64-byte registers), the wide form folds four registers of
// four blocks each 256 bytes forward at a time, folds them into one, and
// that one's four blocks into the first form's single block.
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

// x^160, x^96 mod P: the constants that move a block 16 bytes forward.
CRC_FOLDING_TARGET inline __m128i By16() { return _mm_set_epi64x(0x0CCAA009E, 0x1751997D0); }

// The end of both forms: the folded block X, then the 16-byte blocks left
// in Count bytes, then the last bytes through the table form.
CRC_FOLDING_TARGET inline uint32_t FinishFolding(__m128i x, const uint8_t* bytes, std::size_t count) {
    while (count >= 16) {
        x = _mm_xor_si128(Fold(x, By16()), Load(bytes));
        bytes += 16;
        count -= 16;
    }
    alignas(16) uint8_t folded[16];
    _mm_store_si128(reinterpret_cast<__m128i*>(folded), x);
    return CrcUpdateSliced(CrcUpdateSliced(0, folded, sizeof folded), bytes, count);
}

#define CRC_WIDE_FOLDING_TARGET __attribute__((target("pclmul,sse2,avx512f,avx512vl,vpclmulqdq")))

// Fold of each of the four blocks of Blocks, with the exclusive or of Next.
CRC_WIDE_FOLDING_TARGET inline __m512i FoldWide(__m512i blocks, __m512i constants, __m512i next) {
    return _mm512_ternarylogic_epi64(_mm512_clmulepi64_epi128(blocks, constants, 0x00),
                                     _mm512_clmulepi64_epi128(blocks, constants, 0x11), next, 0x96);
}

CRC_WIDE_FOLDING_TARGET inline __m512i LoadWide(const uint8_t* bytes) { return _mm512_loadu_si512(bytes); }

}  // namespace

bool CarrylessMultiplyAvailable() { return __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse2"); }

bool WideCarrylessMultiplyAvailable() {
    return CarrylessMultiplyAvailable() && __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512vl") &&
           __builtin_cpu_supports("vpclmulqdq");
}

CRC_WIDE_FOLDING_TARGET uint32_t CrcUpdateWideFolded(uint32_t C, const uint8_t* bytes, std::size_t count) {
    // Halves as in CrcUpdateFolded. x^2080, x^2016 mod P move a block 256
    // bytes forward; x^544, x^480 64 bytes; x^416, x^352 48 bytes; x^288,
    // x^224 32 bytes.
    const __m512i by256 = _mm512_set_epi64(0x1322D1430, 0x11542778A, 0x1322D1430, 0x11542778A, 0x1322D1430,
                                           0x11542778A, 0x1322D1430, 0x11542778A);
    const __m512i by64 = _mm512_set_epi64(0x1C6E41596, 0x154442BD4, 0x1C6E41596, 0x154442BD4, 0x1C6E41596,
                                          0x154442BD4, 0x1C6E41596, 0x154442BD4);
    const __m128i by48 = _mm_set_epi64x(0x174359406, 0x03DB1ECDC);
    const __m128i by32 = _mm_set_epi64x(0x15A546366, 0x0F1DA05AA);
    // The register enters as the first four bytes' exclusive or.
    __m512i z0 = _mm512_xor_si512(LoadWide(bytes), _mm512_zextsi128_si512(_mm_cvtsi32_si128(static_cast<int>(C))));
    __m512i z1 = LoadWide(bytes + 64);
    __m512i z2 = LoadWide(bytes + 128);
    __m512i z3 = LoadWide(bytes + 192);
    bytes += 256;
    count -= 256;
    while (count >= 256) {
        z0 = FoldWide(z0, by256, LoadWide(bytes));
        z1 = FoldWide(z1, by256, LoadWide(bytes + 64));
        z2 = FoldWide(z2, by256, LoadWide(bytes + 128));
        z3 = FoldWide(z3, by256, LoadWide(bytes + 192));
        bytes += 256;
        count -= 256;
    }
    __m512i z = FoldWide(FoldWide(FoldWide(z0, by64, z1), by64, z2), by64, z3);
    while (count >= 64) {
        z = FoldWide(z, by64, LoadWide(bytes));
        bytes += 64;
        count -= 64;
    }
    // The register's blocks, the first lowest, moved onto its last.
    alignas(64) __m128i blocks[4];
    _mm512_store_si512(blocks, z);
    const __m128i x = _mm_ternarylogic_epi64(_mm_xor_si128(Fold(blocks[0], by48), Fold(blocks[1], by32)),
                                             Fold(blocks[2], By16()), blocks[3], 0x96);
    return FinishFolding(x, bytes, count);
}

CRC_FOLDING_TARGET uint32_t CrcUpdateFolded(uint32_t C, const uint8_t* bytes, std::size_t count) {
    // Low half: the constant for a block's first 8 bytes; high half: for its
    // last 8. x^544, x^480 mod P move a block 64 bytes forward.
    const __m128i by64 = _mm_set_epi64x(0x1C6E41596, 0x154442BD4);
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
    __m128i x = _mm_xor_si128(Fold(x0, By16()), x1);
    x = _mm_xor_si128(Fold(x, By16()), x2);
    x = _mm_xor_si128(Fold(x, By16()), x3);
    return FinishFolding(x, bytes, count);
}

#else

bool CarrylessMultiplyAvailable() { return false; }

bool WideCarrylessMultiplyAvailable() { return false; }

uint32_t CrcUpdateWideFolded(uint32_t C, const uint8_t* bytes, std::size_t count) {
    return CrcUpdateSliced(C, bytes, count);
}

uint32_t CrcUpdateFolded(uint32_t C, const uint8_t* bytes, std::size_t count) { return CrcUpdateSliced(C, bytes, count); }

#endif

}  // namespace tqzip
