#include "unzip/decode/inflate.h"

namespace tqzip {

TInflateState::~TInflateState() {
    if (started_) inflateEnd(&stream_);
}

bool TInflateState::Start() {
    // Negative window bits: a raw stream, with no zlib header or trailer.
    started_ = inflateInit2(&stream_, -MAX_WBITS) == Z_OK;
    return started_;
}

TStreamState TInflateState::Run(TStreamStep& Step, std::string& Why) {
    // zlib takes its input through a pointer to non-const bytes, and never
    // writes through it.
    stream_.next_in = const_cast<uint8_t*>(Step.In);
    stream_.avail_in = static_cast<uInt>(Step.InSize);
    stream_.next_out = Step.Out;
    stream_.avail_out = static_cast<uInt>(Step.OutRoom);
    const int result = inflate(&stream_, Z_NO_FLUSH);
    Step.InTaken = Step.InSize - stream_.avail_in;
    Step.OutMade = Step.OutRoom - stream_.avail_out;
    switch (result) {
        case Z_STREAM_END: return TStreamState::Ended;
        case Z_OK:
        case Z_BUF_ERROR: return TStreamState::Going;
        case Z_MEM_ERROR: return TStreamState::NoMemory;
        default:
            Why = stream_.msg != nullptr ? stream_.msg : "zlib " + std::to_string(result);
            return TStreamState::Damaged;
    }
}

}  // namespace tqzip
