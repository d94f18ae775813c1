#include "unzip/decode/in_memory_decode.h"

#include "unzip/decode/decode_entry.h"
#include "unzip/zip/archive_input.h"

namespace tqzip {

TDecodedEntry DecodeEntryBytes(const TLocalHeader& Header, const uint8_t* Data, std::size_t Size, bool Events,
                               bool LaterMethods) {
    return DecodeEntryBytes(DecoderParamsOf(Header, Header.UncompressedSize, LaterMethods), Header.CompressedSize,
                            Header.Crc32, Data, Size, Events);
}

TDecodedEntry DecodeEntryBytes(const TDecoderParams& Params, int64_t CompressedSize, uint32_t Crc32,
                               const uint8_t* Data, std::size_t Size, bool Events) {
    TDecodedEntry result;
    TArchiveBytes bytes(Data, Size);
    TArchiveInput input;
    input.Data = &bytes;
    input.InBuffer = platform::AllocArray<uint8_t>(InBufferSize);
    bytes.Open();
    FillInput(input);
    const TProgressHandler progress = [&](int16_t percent) { result.Progress.push_back(percent); };
    TEntrySource source;
    StartEntrySource(source, input, CompressedSize, Events ? &progress : nullptr);
    TMemoryTarget target;
    TEntrySink sink;
    sink.OutBuffer = platform::AllocArray<uint8_t>(OutBufferSize);
    const TReporter report = [&](const TMessage& message) { result.Messages.push_back(message); };
    const TEntryNames names{"A.ZIP", "E.BIN", "E.BIN"};
    TEntryDecoder decoder(Params);
    if (decoder.Readiness() == TDecoderReadiness::Ready) {
        const TDecodeResult decoded = DecodeEntryData(decoder, source, sink, target, names, report);
        CheckCrc(names, Crc32, decoded.Crc, report);
        result.End = decoded.End;
    } else {
        report(decoder.Refusal(names));
    }
    result.Output = std::move(target.Bytes);
    result.Consumed = CompressedSize - source.CompressedLeft;
    return result;
}

}  // namespace tqzip
