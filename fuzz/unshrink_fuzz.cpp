// Shrunk entries through the whole extractor. The input is what
// ExtractOneEntry takes: 2 bytes of uncompressed size (little-endian), then
// the compressed data.
#include <signal.h>
#include <sys/resource.h>

#include "fuzz_support.h"

namespace {

// The longest output file allowed. Unshrinking ignores the uncompressed
// size, and a chain of codes may grow by one byte per code, so a few
// kilobytes of input can decode to megabytes; valid seeds stay far below.
constexpr rlim_t MaxOutputFile = 1024 * 1024;

// After a stack overflow the rest of the entry's data stays unread and is
// taken as the next header, which may announce a stored entry of up to 2 GB.
// A write past MaxOutputFile fails instead (the signal is ignored, so the
// write reports an error) and ends the run as a full disk would. Set on the
// first input, after the fuzzing engine has installed its own handlers.
bool LimitOutputFiles() {
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{MaxOutputFile, MaxOutputFile};
    return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    [[maybe_unused]] static const bool limited = LimitOutputFiles();
    fuzzing::ExtractOneEntry(data, size, 1, 0);
    return 0;
}
