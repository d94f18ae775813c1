/*
 * Runs liblzma one step at a time and turns its results into the states DecodeStream acts on;
 * decoder setup uses the same translation, with LZMA_OK becoming Going.
 */
#include "unzip/decode/liblzma_stream.h"

namespace tqzip {

TStreamState TLiblzmaStream::Run(TStreamStep& Step, std::string& Why) {
    Stream.next_in = Step.In;
    Stream.avail_in = Step.InSize;
    Stream.next_out = Step.Out;
    Stream.avail_out = Step.OutRoom;
    const lzma_ret result = lzma_code(&Stream, LZMA_RUN);
    // liblzma lowers avail_in as it reads: 100 bytes offered with 30 left means 70 taken.
    Step.InTaken = Step.InSize - Stream.avail_in;
    Step.OutMade = Step.OutRoom - Stream.avail_out;
    return StateOfLiblzmaResult(result, Why);
}

TStreamState StateOfLiblzmaResult(lzma_ret Result, std::string& Why) {
    switch (Result) {
        case LZMA_OK:
        // No progress is not damage: DecodeStream sees a step that took and made nothing, and ends
        // with LimitReached or DataEnded.
        case LZMA_BUF_ERROR: return TStreamState::Going;
        case LZMA_STREAM_END: return TStreamState::Ended;
        case LZMA_MEM_ERROR:
        case LZMA_MEMLIMIT_ERROR: return TStreamState::NoMemory;
        case LZMA_FORMAT_ERROR: Why = "not an xz stream"; return TStreamState::Damaged;
        case LZMA_OPTIONS_ERROR: Why = "unsupported options"; return TStreamState::Damaged;
        case LZMA_DATA_ERROR: Why = "data error"; return TStreamState::Damaged;
        default: Why = "liblzma " + std::to_string(static_cast<int>(Result)); return TStreamState::Damaged;
    }
}

}  // namespace tqzip
