// CRC-32 of the ZIP format: reflected polynomial 0xEDB88320, register
// started at all ones and complemented at the end.
#pragma once

#include <cstddef>
#include <cstdint>

uint32_t CrcUpdate(uint32_t C, uint8_t B);
// CrcUpdate over Count bytes, eight at a time where it can: the same value.
uint32_t CrcUpdateBlock(uint32_t C, const uint8_t* bytes, std::size_t count);
