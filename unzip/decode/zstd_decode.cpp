/*
 * Feeds one Zstandard frame through libzstd piece by piece: Start must succeed before the first
 * Run, and the context carries the frame's state from one Run to the next.
 */
#include "unzip/decode/zstd_decode.h"

namespace tqzip {

TZstdState::~TZstdState() { ZSTD_freeDCtx(context_); }

bool TZstdState::Start() {
    context_ = ZSTD_createDCtx();
    return context_ != nullptr;
}

TStreamState TZstdState::Run(TStreamStep& Step, std::string& Why) {
    ZSTD_inBuffer in{Step.In, Step.InSize, 0};
    ZSTD_outBuffer out{Step.Out, Step.OutRoom, 0};
    const std::size_t result = ZSTD_decompressStream(context_, &out, &in);
    // Both positions start at 0, so they are this step's byte counts; a failed step reports them
    // too.
    Step.InTaken = in.pos;
    Step.OutMade = out.pos;
    if (ZSTD_isError(result)) {
        if (ZSTD_getErrorCode(result) == ZSTD_error_memory_allocation) return TStreamState::NoMemory;
        Why = ZSTD_getErrorName(result);
        return TStreamState::Damaged;
    }
    // 0: the frame is decoded and all of its output handed over.
    return result == 0 ? TStreamState::Ended : TStreamState::Going;
}

}  // namespace tqzip
