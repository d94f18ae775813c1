// CRC-32 of the ZIP format: reflected polynomial 0xEDB88320, register
// started at all ones and complemented at the end.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tqzip {

uint32_t CrcUpdate(uint32_t C, uint8_t B);
// CrcUpdate over Count bytes, by the fastest of the forms below that this
// processor has: the same value.
uint32_t CrcUpdateBlock(uint32_t C, const uint8_t* bytes, std::size_t count);
// Eight bytes at a time through eight tables.
uint32_t CrcUpdateSliced(uint32_t C, const uint8_t* bytes, std::size_t count);
// Whether this processor multiplies without carries (x86 PCLMULQDQ), which
// CrcUpdateFolded needs.
bool CarrylessMultiplyAvailable();
// Sixty-four bytes at a time, folded by carry-less multiplication; Count is
// at least 64. Only where CarrylessMultiplyAvailable.
uint32_t CrcUpdateFolded(uint32_t C, const uint8_t* bytes, std::size_t count);
// Whether this processor also multiplies four pairs without carries in one
// instruction (x86 VPCLMULQDQ on AVX-512 registers), which
// CrcUpdateWideFolded needs.
bool WideCarrylessMultiplyAvailable();
// 256 bytes at a time, folded four blocks to an instruction; Count is at
// least 256. Only where WideCarrylessMultiplyAvailable.
uint32_t CrcUpdateWideFolded(uint32_t C, const uint8_t* bytes, std::size_t count);

}  // namespace tqzip
