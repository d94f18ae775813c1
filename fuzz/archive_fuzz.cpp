// Whole archives walked in memory: headers, names, sizes, every method, with
// every entry decoded and its output dropped.
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::WalkArchive(data, size);
    return 0;
}
