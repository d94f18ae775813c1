// Reduced entries through the whole extractor. The first byte chooses the
// method, 2 to 5, from its low two bits; the rest is what ExtractOneEntry
// takes: 2 bytes of uncompressed size (little-endian), then the compressed
// data.
#include <signal.h>
#include <sys/resource.h>

#include "fuzz_support.h"

namespace {

// The longest output file allowed: twice the largest entry the input can
// describe (an uncompressed size of 65535, and a last match past it).
constexpr rlim_t MaxOutputFile = 128 * 1024;

// Compressed bytes that the decoder leaves unread are taken as the next
// header, since the walk does not look for the next signature. Such a header
// may announce a stored entry of up to 2 GB, which is then written out in
// full. Here a write past MaxOutputFile fails instead (the signal is ignored,
// so the write reports an error), which ends the run as a full disk would,
// and an input costs a moment rather than minutes and gigabytes. Set on the
// first input, after the fuzzing engine has installed its own handlers.
bool LimitOutputFiles() {
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{MaxOutputFile, MaxOutputFile};
    return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    [[maybe_unused]] static const bool limited = LimitOutputFiles();
    if (size < 1) return 0;
    const uint16_t method = static_cast<uint16_t>(2 + (data[0] & 3));
    fuzzing::ExtractOneEntry(data + 1, size - 1, method, 0);
    return 0;
}
