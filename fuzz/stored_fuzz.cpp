// Stored entries, decoded in memory on both roads. The input is what
// DecodeOnBothRoads takes: 2 bytes of uncompressed size (little-endian),
// then the compressed data.
#include "fuzz/fuzz_support.h"
#include "unzip/zip/format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::DecodeOnBothRoads(data, size, tqzip::method::Stored, 0);
    return 0;
}
