// Shrunk entries through the whole extractor. The input is what
// ExtractOneEntry takes: 2 bytes of uncompressed size (little-endian), then
// the compressed data.
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::ExtractOneEntry(data, size, 1, 0);
    return 0;
}
