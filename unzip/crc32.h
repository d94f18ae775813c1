// CRC-32 of the ZIP format: reflected polynomial 0xEDB88320, register
// started at all ones and complemented at the end.
#pragma once

#include <cstdint>

uint32_t CrcUpdate(uint32_t C, uint8_t B);
