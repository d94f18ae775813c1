// Reduced entries, decoded in memory on both roads. The first byte chooses
// the method, 2 to 5, from its low two bits; the rest is what
// DecodeOnBothRoads takes: 2 bytes of uncompressed size (little-endian),
// then the compressed data.
#include "fuzz/fuzz_support.h"
#include "unzip/zip/format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const auto method = static_cast<uint16_t>(tqzip::method::ReducedFirst + (data[0] & 3));
    fuzzing::DecodeOnBothRoads(data + 1, size - 1, method, 0);
    return 0;
}
