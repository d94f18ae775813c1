// Shrunk entries, decoded in memory on both roads. The input is what
// DecodeOnBothRoads takes: 2 bytes of uncompressed size (little-endian),
// then the compressed data.
#include "format.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::DecodeOnBothRoads(data, size, tqzip::method::Shrunk, 0);
    return 0;
}
