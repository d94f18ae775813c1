#include "lib/archive_index.h"

#include "lib/api_error.h"
#include "lib/decoder_refusal.h"
#include "platform/file.h"
#include "platform/memory.h"
#include "unzip/walk/central_entry.h"
#include "unzip/walk/data_passage.h"
#include "unzip/walk/entry_names.h"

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

// Passes over the data of the entry whose local record was read last, and
// its descriptor, and takes in what they tell: the sizes at which a
// stream-ended entry's stream ended (it is read as sized from then on), the
// descriptor's CRC and whether its sizes agree. False when the walk can go
// no further.
bool PassOverEntry(TArchiveInput& input, TEntrySink& sink, TIndexEntry& entry) {
    const TDataPassage passage = PassOverData(input, entry.Record, sink, {}, [](const TMessage&) {});
    switch (passage.End) {
        case TPassageEnd::Refused: entry.Refusal = CodeOfReadiness(passage.Readiness); return false;
        case TPassageEnd::Undelimited: entry.Refusal = TQZ_ERR_UNDELIMITED; return false;
        case TPassageEnd::Passed: break;
    }
    entry.Record.Header.CompressedSize = passage.CompressedSize;
    entry.Record.Header.UncompressedSize = passage.UncompressedSize;
    entry.Record.Framing = TFraming::Sized;
    if (passage.SeekResult != 0) return false;
    entry.Crc32 = passage.After.Crc32;
    if (!passage.After.DescriptorAgrees) entry.GoodEndStatus = TQZ_ERR_DESCRIPTOR;
    return !input.EndOfArchive;
}

// The entries of the local headers, front to back.
void WalkLocalRecords(TArchiveData& data, TArchiveIndex& index) {
    TArchiveInput input;
    input.Data = &data;
    input.InBuffer = platform::AllocArray<uint8_t>(InBufferSize);
    TEntrySink sink;
    sink.OutBuffer = platform::AllocArray<uint8_t>(OutBufferSize);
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
        const bool goesOn = sizesKnown && PassOverEntry(input, sink, entry);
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
