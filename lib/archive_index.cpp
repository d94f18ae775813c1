#include "lib/archive_index.h"

#include "lib/api_error.h"
#include "lib/decoder_refusal.h"
#include "platform/file.h"
#include "platform/memory.h"
#include "unzip/decode/decode_entry.h"
#include "unzip/walk/central_entry.h"
#include "unzip/walk/entry_names.h"
#include "unzip/zip/data_descriptor.h"

namespace tqzip_api {

namespace {

using namespace tqzip;

// The entry's kind, mode and times, and its name's kind, as tqunzip
// restores them; modes of entries from DOS-like systems under no mask.
void SettleAttributes(TIndexEntry& entry, const TCentralRecord* central) {
    TExtractOptions options;
    options.RestoreAttributes = true;
    entry.Attributes = EntryAttributes(entry.Record, central, IsFolderName(entry.Name), options);
    if (entry.Attributes.UnixTime) {
        entry.UnixTime = *entry.Attributes.UnixTime;
    } else if (const auto when = platform::TimeOfDos(entry.Attributes.DosDateTime)) {
        entry.UnixTime = static_cast<int64_t>(*when);
    }
}

TIndexEntry EntryOfCentral(const TCentralDirectory& directory, std::size_t k, bool overlapping) {
    const TCentralRecord& central = directory.Records[k];
    TIndexEntry entry;
    entry.Record = RecordOfCentral(central);
    entry.Name = ConvertedName(central);
    entry.Central = k;
    entry.CompressedSize = central.CompressedSize;
    entry.UncompressedSize = central.UncompressedSize;
    entry.Crc32 = central.Crc32;
    if (overlapping) entry.Refusal = TQZ_ERR_OVERLAP;
    else if (entry.Record.Header.CompressedSize < 0 || entry.Record.Header.UncompressedSize < 0)
        entry.Refusal = TQZ_ERR_TOO_LARGE;  // past 2^63
    SettleAttributes(entry, &central);
    return entry;
}

// Where the input's next byte stands in its data.
int64_t PositionOf(TArchiveInput& input) { return input.Data->Position() - (input.End - input.Next); }

// Finds the end of an entry whose sizes follow its data by decoding it
// into nothing, as the walk does; then the data descriptor gives its CRC.
// False when the end is not found: nothing after the entry can be found.
bool FindStreamEnd(TArchiveInput& input, TIndexEntry& entry) {
    TLocalHeader& header = entry.Record.Header;
    TEntryDecoder decoder(DecoderParamsOf(header, SizesAfterDataCeiling, true));
    if (decoder.Readiness() != TDecoderReadiness::Ready) {
        entry.Refusal = CodeOfReadiness(decoder.Readiness());
        return false;
    }
    TEntrySource source;
    StartEntrySource(source, input, SizesAfterDataCeiling, nullptr);
    TEntrySink sink;
    sink.OutBuffer = platform::AllocArray<uint8_t>(OutBufferSize);
    TDiscardTarget nowhere;
    const TDecodeResult decoded = DecodeEntryData(decoder, source, sink, nowhere, {}, [](const TMessage&) {});
    if (decoded.End != TDecodeEnd::Completed) {
        entry.Refusal = TQZ_ERR_UNDELIMITED;
        return false;
    }
    const int64_t consumed = SizesAfterDataCeiling - source.CompressedLeft;
    header.CompressedSize = consumed;
    header.UncompressedSize = sink.BytesOut;
    entry.Record.Framing = TFraming::Sized;
    return true;
}

// Passes over the data of the entry whose local record was read last, and
// its descriptor. False when the walk can go no further.
bool PassOverData(TArchiveInput& input, TIndexEntry& entry, TFraming framing) {
    const TLocalRecord& record = entry.Record;
    if (framing == TFraming::Undelimited) {
        entry.Refusal = TQZ_ERR_UNDELIMITED;
        return false;
    }
    if (framing == TFraming::StreamEnded) {
        if (!FindStreamEnd(input, entry)) return false;
    } else if (SkipArchiveBytes(input, record.Header.CompressedSize) && platform::IOResult() != 0) {
        return false;
    }
    if (record.HasDescriptor) {
        const TDataDescriptor d = ReadDataDescriptor(input, record.Zip64Descriptor);
        entry.Crc32 = d.Crc32;
        if (!DescriptorAgrees(d, record.Header.CompressedSize, record.Header.UncompressedSize))
            entry.GoodEndStatus = TQZ_ERR_DESCRIPTOR;
    }
    return !input.EndOfArchive;
}

// The entries of the local headers, front to back.
void WalkLocalRecords(TArchiveData& data, TArchiveIndex& index) {
    TArchiveInput input;
    input.Data = &data;
    input.InBuffer = platform::AllocArray<uint8_t>(InBufferSize);
    if (!SeekArchive(input, 0)) throw TApiError{TQZ_ERR_IO};
    for (;;) {
        bool damaged = false;
        const TReporter report = [&](const TMessage& m) { damaged = damaged || m.Id == TMessageId::DamagedHeader; };
        TIndexEntry entry;
        if (!ReadLocalRecord(input, true, {}, report, entry.Record)) break;
        if (index.Entries.empty() && damaged) throw TApiError{TQZ_ERR_NOT_ZIP};
        entry.DataOffset = PositionOf(input);
        const TLocalHeader& header = entry.Record.Header;
        entry.Name = ConvertedName(entry.Record.Name, header.Flags);
        entry.Crc32 = header.Crc32;
        const bool sizesKnown = header.CompressedSize >= 0 && header.UncompressedSize >= 0;  // below 2^63
        if (!sizesKnown) entry.Refusal = TQZ_ERR_TOO_LARGE;
        const bool goesOn = sizesKnown && PassOverData(input, entry, entry.Record.Framing);
        entry.CompressedSize = static_cast<uint64_t>(header.CompressedSize);
        entry.UncompressedSize = static_cast<uint64_t>(header.UncompressedSize);
        SettleAttributes(entry, nullptr);
        index.Entries.push_back(std::move(entry));
        if (!goesOn) break;
    }
    if (index.Entries.empty()) throw TApiError{TQZ_ERR_NOT_ZIP};
}

}  // namespace

TArchiveIndex ReadArchiveIndex(TArchiveData& Data) {
    TArchiveIndex index;
    TDirectoryReading reading = ReadCentralDirectory(Data);
    if (reading.Outcome != TDirectoryOutcome::Found) {
        WalkLocalRecords(Data, index);
        return index;
    }
    index.ByDirectory = true;
    index.Directory = std::move(reading.Directory);
    const std::vector<bool> overlapping = OverlappingRecords(index.Directory);
    for (std::size_t k = 0; k < index.Directory.Records.size(); ++k)
        index.Entries.push_back(EntryOfCentral(index.Directory, k, overlapping[k]));
    return index;
}

}  // namespace tqzip_api
