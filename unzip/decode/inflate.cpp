#include "unzip/decode/inflate.h"

#include <algorithm>

namespace tqzip {

TInflateState::~TInflateState() {
    if (started_) inflateEnd(&Stream);
}

bool TInflateState::Start() {
    // Negative window bits: a raw stream, with no zlib header or trailer.
    started_ = inflateInit2(&Stream, -MAX_WBITS) == Z_OK;
    return started_;
}

namespace {

// Hands zlib the next input: the rest of the input buffer within the
// entry's data, or, with events, one byte at a time through
// ReadCompressedByte so that each fires. False when the data have ended.
bool FeedInput(TEntrySource& source, z_stream& z, uint8_t& single) {
    if (source.CompressedLeft <= 0) return false;
    if (source.Progress != nullptr) {
        const int32_t b = ReadCompressedByte(source);
        if (b < 0) return false;
        single = static_cast<uint8_t>(b);
        z.next_in = &single;
        z.avail_in = 1;
        return true;
    }
    TByteRefill& in = *source.Input;
    if (in.EndOfArchive) return false;
    if (in.Next == in.End) in.Refill();
    if (in.EndOfArchive) return false;
    // zlib takes its input through a pointer to non-const bytes, and never
    // writes through it.
    z.next_in = const_cast<uint8_t*>(in.Next);
    z.avail_in = static_cast<uInt>(std::min(static_cast<int32_t>(in.End - in.Next), source.CompressedLeft));
    return true;
}

}  // namespace

TDecodeEnd Inflate(TEntrySource& Source, TEntrySink& Sink, TInflateState& State, int32_t OutputLimit,
                    const std::string& Name, const TReporter& Report) {
    z_stream& z = State.Stream;
    uint8_t single = 0;
    bool dataLeft = true;
    for (;;) {
        if (z.avail_in == 0 && dataLeft) dataLeft = FeedInput(Source, z, single);
        if (Sink.BytesOut >= OutputLimit) return TDecodeEnd::LimitReached;
        const int32_t toLimit = OutputLimit - Sink.BytesOut;
        const int32_t room = std::min(OutBufferSize - Sink.OutPos, toLimit);
        const uInt inBefore = z.avail_in;
        z.next_out = Sink.OutBuffer.get() + Sink.OutPos;
        z.avail_out = static_cast<uInt>(room);
        const int result = inflate(&z, Z_NO_FLUSH);
        // Bytes taken from the input buffer itself are counted off here; a
        // byte fed with its event was counted off when it was read.
        const uInt taken = inBefore - z.avail_in;
        if (Source.Progress == nullptr && taken > 0) {
            Source.Input->Next += taken;
            Source.CompressedLeft -= static_cast<int32_t>(taken);
        }
        CountOutputRun(Sink, static_cast<uint16_t>(room - static_cast<int32_t>(z.avail_out)));
        if (result == Z_STREAM_END) return TDecodeEnd::Completed;
        if (result == Z_BUF_ERROR && !dataLeft) return TDecodeEnd::DataEnded;
        if (result != Z_OK && result != Z_BUF_ERROR) {
            Report({TMessageId::DeflateDamaged, Name, z.msg != nullptr ? z.msg : "zlib " + std::to_string(result)});
            return TDecodeEnd::Damaged;
        }
    }
}

}  // namespace tqzip
