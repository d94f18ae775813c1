// Stored entries through the whole extractor.
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::ExtractOneEntry(data, size, 0, 0);
    return 0;
}
