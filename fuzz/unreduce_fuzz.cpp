// Reduced entries through the whole extractor. The first byte chooses the
// method, 2 to 5, from its low two bits; the rest is what ExtractOneEntry
// takes: 2 bytes of uncompressed size (little-endian), then the compressed
// data.
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const uint16_t method = static_cast<uint16_t>(2 + (data[0] & 3));
    fuzzing::ExtractOneEntry(data + 1, size - 1, method, 0);
    return 0;
}
