// Imploded entries, decoded in memory on both roads. The first byte gives
// the flags (bit 1: the 8192-byte window, bit 2: the literal tree; the
// other bits are not consulted); the rest is what DecodeOnBothRoads takes:
// 2 bytes of uncompressed size (little-endian), then the compressed data.
#include "fuzz/fuzz_support.h"
#include "unzip/zip/format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    fuzzing::DecodeOnBothRoads(data + 1, size - 1, tqzip::method::Imploded, data[0]);
    return 0;
}
