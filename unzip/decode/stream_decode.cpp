#include "unzip/decode/stream_decode.h"

#include <algorithm>

namespace tqzip {

namespace {

// The input on offer to the library: a stretch of the input buffer.
struct TOffer {
    const uint8_t* Next = nullptr;
    std::size_t Size = 0;
};

// Offers the next input: the rest of the input buffer within the entry's
// data, or, with events, its next byte alone, so that each byte's event
// fires once the library has taken it. False when the data have ended.
bool FeedInput(TEntrySource& source, TOffer& offer) {
    if (source.CompressedLeft <= 0) return false;
    TByteRefill& in = *source.Input;
    if (in.EndOfArchive) return false;
    if (in.Next == in.End) in.Refill();
    if (in.EndOfArchive) return false;
    offer.Next = in.Next;
    offer.Size = source.Progress != nullptr
                     ? 1
                     : static_cast<std::size_t>(std::min<int64_t>(in.End - in.Next, source.CompressedLeft));
    return true;
}

// Counts off the bytes the library took from the offer; with events, the
// one byte offered is read as every method reads it, firing its event.
void CountTaken(TEntrySource& source, TOffer& offer, std::size_t taken) {
    if (taken == 0) return;
    offer.Next += taken;
    offer.Size -= taken;
    if (source.Progress != nullptr) {
        ReadCompressedByte(source);
    } else {
        source.Input->Next += taken;
        source.CompressedLeft -= static_cast<int64_t>(taken);
    }
}

}  // namespace

TDecodeEnd DecodeStream(TEntrySource& Source, TEntrySink& Sink, TStreamDecoder& Decoder, int64_t OutputLimit,
                        const std::string& Name, const TReporter& Report) {
    TOffer offer;
    bool dataLeft = true;
    std::string why;
    for (;;) {
        if (offer.Size == 0 && dataLeft) dataLeft = FeedInput(Source, offer);
        // At the limit the library runs on with no room: what it can take
        // without making output is its stream's end mark and check, which
        // it reads and verifies, or what it takes in before it has to stop.
        const int64_t room = std::max<int64_t>(0, std::min<int64_t>(OutBufferSize - Sink.OutPos, OutputLimit - Sink.BytesOut));
        TStreamStep step;
        step.In = offer.Next;
        step.InSize = offer.Size;
        step.Out = Sink.OutBuffer.get() + Sink.OutPos;
        step.OutRoom = static_cast<std::size_t>(room);
        const TStreamState state = Decoder.Run(step, why);
        CountTaken(Source, offer, step.InTaken);
        CountOutputRun(Sink, static_cast<uint16_t>(step.OutMade));
        switch (state) {
            case TStreamState::Ended: return TDecodeEnd::Completed;
            case TStreamState::Damaged: Report({TMessageId::DataDamaged, Name, why}); return TDecodeEnd::Damaged;
            case TStreamState::NoMemory: Report({TMessageId::DecoderNoMemory, Name}); return TDecodeEnd::Damaged;
            case TStreamState::Going: break;
        }
        // A library that can go on takes the input offered or makes output
        // into the room it has: a step that does neither has met the limit,
        // or had no input to work on, and the data have ended.
        if (step.InTaken == 0 && step.OutMade == 0)
            return Sink.BytesOut >= OutputLimit ? TDecodeEnd::LimitReached : TDecodeEnd::DataEnded;
    }
}

}  // namespace tqzip
