#include "unzip/decode/stream_decode.h"

#include <algorithm>

namespace tqzip {

namespace {

// The input on offer to the library: a stretch of the input buffer, or the
// one byte read with its event.
struct TOffer {
    const uint8_t* Next = nullptr;
    std::size_t Size = 0;
    uint8_t Single = 0;
};

// Offers the next input: the rest of the input buffer within the entry's
// data, or, with events, one byte read through ReadCompressedByte so that
// its event fires. False when the data have ended.
bool FeedInput(TEntrySource& source, TOffer& offer) {
    if (source.CompressedLeft <= 0) return false;
    if (source.Progress != nullptr) {
        const int32_t b = ReadCompressedByte(source);
        if (b < 0) return false;
        offer.Single = static_cast<uint8_t>(b);
        offer.Next = &offer.Single;
        offer.Size = 1;
        return true;
    }
    TByteRefill& in = *source.Input;
    if (in.EndOfArchive) return false;
    if (in.Next == in.End) in.Refill();
    if (in.EndOfArchive) return false;
    offer.Next = in.Next;
    offer.Size = static_cast<std::size_t>(std::min(static_cast<int32_t>(in.End - in.Next), source.CompressedLeft));
    return true;
}

}  // namespace

TDecodeEnd DecodeStream(TEntrySource& Source, TEntrySink& Sink, TStreamDecoder& Decoder, int32_t OutputLimit,
                        const std::string& Name, const TReporter& Report) {
    TOffer offer;
    bool dataLeft = true;
    std::string why;
    for (;;) {
        if (Sink.BytesOut >= OutputLimit) return TDecodeEnd::LimitReached;
        if (offer.Size == 0 && dataLeft) dataLeft = FeedInput(Source, offer);
        const int32_t room = std::min(OutBufferSize - Sink.OutPos, OutputLimit - Sink.BytesOut);
        TStreamStep step;
        step.In = offer.Next;
        step.InSize = offer.Size;
        step.Out = Sink.OutBuffer.get() + Sink.OutPos;
        step.OutRoom = static_cast<std::size_t>(room);
        const TStreamState state = Decoder.Run(step, why);
        offer.Next += step.InTaken;
        offer.Size -= step.InTaken;
        // Bytes taken from the input buffer itself are counted off here; a
        // byte fed with its event was counted off when it was read.
        if (Source.Progress == nullptr && step.InTaken > 0) {
            Source.Input->Next += step.InTaken;
            Source.CompressedLeft -= static_cast<int32_t>(step.InTaken);
        }
        CountOutputRun(Sink, static_cast<uint16_t>(step.OutMade));
        switch (state) {
            case TStreamState::Ended: return TDecodeEnd::Completed;
            case TStreamState::Damaged: Report({TMessageId::DataDamaged, Name, why}); return TDecodeEnd::Damaged;
            case TStreamState::NoMemory: Report({TMessageId::DecoderNoMemory, Name}); return TDecodeEnd::Damaged;
            case TStreamState::Going: break;
        }
        // A library that can go on takes the input offered or makes output
        // into the room it has: a step that does neither had no input to
        // work on, and the data have ended.
        if (step.InTaken == 0 && step.OutMade == 0) return TDecodeEnd::DataEnded;
    }
}

}  // namespace tqzip
