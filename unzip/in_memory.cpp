/*
 * Runs the decoders over bytes held in memory instead of an archive file. One function decodes a
 * single entry's data under a header the caller supplies and gathers output, messages and progress
 * in its result. The other fills in a job by hand, without ParseCommand, and lets WalkArchive send
 * the selected entries to the caller's place.
 */
#include "in_memory.h"

#include "decode_entry.h"
#include "job.h"

namespace tqzip {

TDecodedEntry DecodeEntryBytes(const TLocalHeader& Header, const uint8_t* Data, std::size_t Size, bool Events) {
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
    StartEntryOutput(sink, target);
    const TReporter report = [&](const TMessage& message) { result.Messages.push_back(message); };
    const TEntryNames names{"A.ZIP", "E.BIN", "E.BIN"};
    TEntryDecoder decoder(Header, sink);
    if (decoder.Readiness() == TDecoderReadiness::Ready)
        CheckCrc(names, Header.Crc32, decoder.Decode(source, sink, names, report, Header.UncompressedSize), report);
    else
        report(decoder.Refusal(names));
    // Any bytes still waiting in the sink's buffer reach target.Bytes here, so this must come
    // before the move below.
    FlushOutput(sink);
    result.Output = std::move(target.Bytes);
    result.Consumed = Header.CompressedSize - source.CompressedLeft;
    return result;
}

void WalkArchiveBytes(const uint8_t* Data, std::size_t Size, TOutputPlace& Place, const TReporter& Report,
                      const TExtractOptions& Options) {
    TUnzipJob job;
    job.Options = Options;
    job.ArchiveName = "A.ZIP";
    // FileSpecs counts from 1, so slot 0 stays unused.
    job.FileSpecs[1] = "*.*";
    job.FileSpecCount = 1;
    job.Report = Report;
    if (!AllocBuffers(job)) return;
    TArchiveBytes bytes(Data, Size);
    job.Input.Data = &bytes;
    job.Place = &Place;
    WalkArchive(job);
}

}  // namespace tqzip
