/*
 * Brings the input from one entry's data to the record after it, by a route that depends on the
 * record's framing. Data of known size are skipped by count, while a stream-ended entry is decoded
 * into a discarding target just to learn its length. That second route finishes in
 * EndOfDecodedData, which also serves entries decoded elsewhere.
 */
#include "unzip/walk/data_passage.h"

#include "platform/file.h"
#include "unzip/decode/output_target.h"

namespace tqzip {

namespace {

// Skips N bytes of the entry's data; the result code of a seek that this
// takes is kept.
void Skip(TArchiveInput& input, int64_t n, TDataPassage& passage) {
    if (SkipArchiveBytes(input, n)) passage.SeekResult = platform::IOResult();
}

}  // namespace

TDataPassage EndOfDecodedData(TArchiveInput& Input, const TLocalRecord& Record, const TEntrySource& Source,
                              int64_t Output, TDecodeEnd End) {
    TDataPassage passage;
    const bool streamEnded = Record.Framing == TFraming::StreamEnded;
    if (streamEnded && End != TDecodeEnd::Completed) {
        passage.End = TPassageEnd::Undelimited;
        return passage;
    }
    // A stream-ended source is started with a ceiling as its size, so the difference is what the
    // decoder consumed: a ceiling of 1000 with 900 left gives 100.
    passage.CompressedSize = streamEnded ? Source.CompressedSize - Source.CompressedLeft : Record.Header.CompressedSize;
    passage.UncompressedSize = Output;
    // For a stream-ended entry the bytes left are unused ceiling, not data; skipping them would
    // run over the records that follow.
    if (Record.Framing == TFraming::Sized && Source.CompressedLeft > 0) Skip(Input, Source.CompressedLeft, passage);
    passage.After = ReadDataEnd(Input, Record, passage.CompressedSize, passage.UncompressedSize);
    return passage;
}

TDataPassage PassOverData(TArchiveInput& Input, const TLocalRecord& Record, TEntrySink& Sink,
                          const TEntryNames& Names, const TReporter& Report) {
    TDataPassage passage;
    switch (Record.Framing) {
        case TFraming::Undelimited: passage.End = TPassageEnd::Undelimited; return passage;
        case TFraming::Sized:
            passage.CompressedSize = Record.Header.CompressedSize;
            // Nothing is decoded here, so the descriptor is compared with the header's figure, not
            // a measured one.
            passage.UncompressedSize = Record.Header.UncompressedSize;
            Skip(Input, Record.Header.CompressedSize, passage);
            passage.After = ReadDataEnd(Input, Record, passage.CompressedSize, passage.UncompressedSize);
            return passage;
        case TFraming::StreamEnded: break;
    }
    // Only later records end by their streams, so the decoder is one of the
    // later methods'.
    TEntryDecoder decoder(DecoderParamsOf(Record.Header, SizesAfterDataCeiling, true));
    // Tested before the source is started, so a refusal leaves the input at the start of the data.
    if (decoder.Readiness() != TDecoderReadiness::Ready) {
        passage.End = TPassageEnd::Refused;
        passage.Readiness = decoder.Readiness();
        passage.Refusal = decoder.Refusal(Names);
        return passage;
    }
    TEntrySource source;
    StartEntrySource(source, Input, SizesAfterDataCeiling, nullptr);
    TDiscardTarget nowhere;
    const TDecodeResult decoded = DecodeEntryData(decoder, source, Sink, nowhere, Names, Report);
    return EndOfDecodedData(Input, Record, source, Sink.BytesOut, decoded.End);
}

}  // namespace tqzip
