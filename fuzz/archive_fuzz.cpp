// Whole archives through the extractor: headers, names, sizes, every method.
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::ExtractArchive(data, size);
    return 0;
}
