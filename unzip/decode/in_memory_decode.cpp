#include "unzip/decode/in_memory_decode.h"

#include "unzip/decode/decode_entry.h"

namespace tqzip {

TDecodedEntry DecodeEntryBytes(const TLocalHeader& Header, const uint8_t* Data, std::size_t Size, bool Events,
                               bool LaterMethods) {
    TDecodedEntry result;
    TArchiveBytes bytes(Data, Size);
    TArchiveInput input;
    input.Data = &bytes;
    input.InBuffer = platform::AllocArray<uint8_t>(InBufferSize);
    bytes.Open();
    FillInput(input);
    const TProgressHandler progress = [&](int16_t percent) { result.Progress.push_back(percent); };
    TEntrySource source;
    StartEntrySource(source, input, Header.CompressedSize, Events ? &progress : nullptr);
    TMemoryTarget target;
    TEntrySink sink;
    sink.OutBuffer = platform::AllocArray<uint8_t>(OutBufferSize);
    const TReporter report = [&](const TMessage& message) { result.Messages.push_back(message); };
    const TEntryNames names{"A.ZIP", "E.BIN", "E.BIN"};
    TEntryDecoder decoder(Header, sink, LaterMethods);
    if (decoder.Readiness() == TDecoderReadiness::Ready) {
        const TDecodeResult decoded = DecodeEntryData(decoder, source, sink, target, names, report, Header.UncompressedSize);
        CheckCrc(names, Header.Crc32, decoded.Crc, report);
        result.End = decoded.End;
    } else {
        report(decoder.Refusal(names));
    }
    result.Output = std::move(target.Bytes);
    result.Consumed = Header.CompressedSize - source.CompressedLeft;
    return result;
}

}  // namespace tqzip
