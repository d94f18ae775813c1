#include "unzip/decode/bzip2_decode.h"

namespace tqzip {

TBzip2State::~TBzip2State() {
    if (started_) BZ2_bzDecompressEnd(&stream_);
}

bool TBzip2State::Start() {
    // No trace output, and the fast decoder rather than the small one.
    started_ = BZ2_bzDecompressInit(&stream_, 0, 0) == BZ_OK;
    return started_;
}

TStreamState TBzip2State::Run(TStreamStep& Step, std::string& Why) {
    // libbz2 takes its input through a pointer to non-const chars, and never
    // writes through it.
    stream_.next_in = const_cast<char*>(reinterpret_cast<const char*>(Step.In));
    stream_.avail_in = static_cast<unsigned>(Step.InSize);
    stream_.next_out = reinterpret_cast<char*>(Step.Out);
    stream_.avail_out = static_cast<unsigned>(Step.OutRoom);
    const int result = BZ2_bzDecompress(&stream_);
    Step.InTaken = Step.InSize - stream_.avail_in;
    Step.OutMade = Step.OutRoom - stream_.avail_out;
    switch (result) {
        case BZ_STREAM_END: return TStreamState::Ended;
        case BZ_OK: return TStreamState::Going;
        case BZ_MEM_ERROR: return TStreamState::NoMemory;
        case BZ_DATA_ERROR_MAGIC: Why = "not a bzip2 stream"; return TStreamState::Damaged;
        case BZ_DATA_ERROR: Why = "bzip2 data error"; return TStreamState::Damaged;
        default: Why = "libbz2 " + std::to_string(result); return TStreamState::Damaged;
    }
}

}  // namespace tqzip
