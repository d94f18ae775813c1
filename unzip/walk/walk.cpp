// The walk over the archive: its local records one after another, or the
// entries of its central directory; each entry that the selector takes
// extracted, the others passed over.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "unzip/decode/decode_entry.h"
#include "unzip/messages/io_messages.h"
#include "unzip/walk/cancellation.h"
#include "unzip/walk/central_entry.h"
#include "unzip/walk/data_passage.h"
#include "unzip/walk/entry_pipeline.h"
#include "unzip/walk/job.h"
#include "unzip/zip/central_directory.h"

namespace tqzip {

namespace {

// What to do with an entry, once its record is read and its name settled.
TEntryAction ActionOf(const TWalkEntry& e) {
    if (!e.Selected) return TEntryAction::PassOver;
    if (e.Output.Refusal) return TEntryAction::Refuse;
    if (e.Record.Framing == TFraming::Undelimited) return TEntryAction::PassOver;
    if (e.Output.Folder) return TEntryAction::MakeFolder;
    return TEntryAction::Decode;
}

// Calls Handler, when one is set, with the entry read last.
void NoteEntry(const TUnzipJob& job, const TEntryHandler& handler) {
    const TWalkEntry& e = job.Entry;
    if (handler) handler({e.Record.Header, e.ShownName, e.Selected, e.Output.Folder, e.Central});
}

// The entry's source, standing at its data. An entry ended by its own
// stream is bounded by the ceiling and fires no events: there is no size
// to measure its progress by.
void StartSource(TUnzipJob& job) {
    const TLocalRecord& r = job.Entry.Record;
    if (r.Framing == TFraming::StreamEnded) StartEntrySource(job.Source, job.Input, SizesAfterDataCeiling, nullptr);
    else StartEntrySource(job.Source, job.Input, r.Header.CompressedSize, &job.Progress);
}

// The end of the entry cannot be found: nothing says where the next record
// is, and the walk ends.
void EndWalkAtUndelimited(TUnzipJob& job) {
    job.Report({TMessageId::Undelimited, job.Entry.ShownName});
    job.Input.EndOfArchive = true;
}

// Decodes the entry into the output place. False, after its message, when
// it is not decoded: the decoder comes first, so an entry that will not be
// decoded (an unknown method, tables that cannot be had) leaves any
// existing file of its name as it is; then the place, which may keep a file.
// With workers, an entry of known size whose place hands its output over
// is decoded by one of them. A cancelled run that cuts the entry short
// removes its output and names it.
bool DecodeSelectedEntry(TUnzipJob& job) {
    const TWalkEntry& e = job.Entry;
    const TLocalHeader& header = e.Record.Header;
    const bool streamEnded = e.Record.Framing == TFraming::StreamEnded;
    const int64_t limit = streamEnded ? SizesAfterDataCeiling : header.UncompressedSize;
    if (job.Pipeline) job.Pipeline->WaitForRoom();
    auto decoder = std::make_unique<TEntryDecoder>(DecoderParamsOf(header, limit, job.Options.LaterMethods));
    if (decoder->Readiness() != TDecoderReadiness::Ready) {
        job.Report(decoder->Refusal(e.Output.Names));
        return false;
    }
    const TEntryAttributes attributes = EntryAttributes(e.Record, e.Central, false, job.Options);
    if (job.Pipeline) job.Pipeline->BeforeOpening(e.Output.Path);
    if (!job.Place->Open(e.Output.Path, attributes, job.Report)) return false;
    if (job.Pipeline && job.Pipeline->TakesEntry() && e.Record.Framing == TFraming::Sized) {
        if (std::unique_ptr<TTakenOutput> taken = job.Place->TakeOutput()) {
            job.Pipeline->Dispatch(std::move(decoder), std::move(taken));
            return true;
        }
    }
    try {
        DecodeOpenedEntry(job, *decoder, job.Place->Target());
    } catch (const ERunCancelled&) {
        const bool removed = job.Place->Discard();
        job.Report({TMessageId::Interrupted, e.Output.Path, {}, removed ? 1u : 0u});
        throw;
    }
    job.Place->Close(job.Report);
    return true;
}

// Carries out what was decided for the entry. False when its data are
// still to be passed over.
bool CarryOutAction(TUnzipJob& job) {
    const TWalkEntry& e = job.Entry;
    switch (e.Action) {
        case TEntryAction::PassOver: return false;
        case TEntryAction::Refuse: job.Report(*e.Output.Refusal); return false;
        case TEntryAction::MakeFolder:
            job.Place->MakeFolder(e.Output.Path, EntryAttributes(e.Record, e.Central, true, job.Options), job.Report);
            return false;
        case TEntryAction::Decode: return DecodeSelectedEntry(job);
    }
    return false;
}

// Settles what the walk does with the entry whose record was read last:
// the name it is shown by, whether it is selected, its output and its
// action. An entry whose later record gives a size past 2^63, which reads
// as negative, is refused as too large.
void SettleEntry(TUnzipJob& job) {
    TWalkEntry& e = job.Entry;
    const TStoredName stored{e.Record.Name, e.Record.Header.Flags, e.Record.NameCutShort, e.Central};
    e.ShownName = job.Naming->ShownName(stored);
    e.Selected = job.Selector->SelectsEntry(e.Record.Name, e.ShownName);
    e.Output = job.Naming->OutputOf(stored, e.ShownName, job.ArchiveName, job.DestDir);
    const TLocalHeader& h = e.Record.Header;
    if (job.Options.LaterMethods && !e.Output.Refusal && (h.CompressedSize < 0 || h.UncompressedSize < 0))
        e.Output.Refusal = TMessage{TMessageId::EntryTooLarge, e.ShownName};
    e.Action = ActionOf(e);
}

// Hands the entry read last to Handle, between the two notes of the
// options' entry handlers; a disagreement of its two headers is its first
// message. A cancelled run ends here, before the entry.
void HandleEntry(TUnzipJob& job, void (*handle)(TUnzipJob&)) {
    if (job.Options.Cancel && job.Options.Cancel->load()) {
        job.Report({TMessageId::Interrupted});
        throw ERunCancelled();
    }
    NoteEntry(job, job.Options.EntryRead);
    NoteEntry(job, job.Options.EntryStarted);
    if (!job.Entry.HeaderDifferences.empty())
        job.Report({TMessageId::HeaderMismatch, job.Entry.ShownName, job.Entry.HeaderDifferences});
    handle(job);
    NoteEntry(job, job.Options.EntryDone);
}

void WalkLocalRecords(TUnzipJob& job, void (*handle)(TUnzipJob&)) {
    while (ReadLocalHeader(job)) HandleEntry(job, handle);
}

// The entries of the central directory in its order. A listing reads no
// local header; an extraction reads each one where its record says, and
// ends at the first entry whose data overlap another's.
void WalkDirectory(TUnzipJob& job, const TCentralDirectory& directory, void (*handle)(TUnzipJob&), bool listing) {
    const std::vector<bool> overlapping = listing ? std::vector<bool>() : OverlappingRecords(directory);
    TWalkEntry& e = job.Entry;
    for (std::size_t k = 0; k < directory.Records.size(); ++k) {
        const TCentralRecord& central = directory.Records[k];
        e.Central = &central;
        e.HeaderDifferences.clear();
        if (listing || overlapping[k]) {
            e.Record = RecordOfCentral(central);
        } else if (!ReadIndexedRecord(job, central, directory.ExtraBytes)) {
            continue;
        }
        SettleEntry(job);
        if (!listing && overlapping[k]) {
            job.Report({TMessageId::OverlappedEntry, e.ShownName});
            return;
        }
        HandleEntry(job, handle);
    }
}

// Goes by the central directory when the options ask for it and the archive
// has a usable one; false, after its message, when the local headers are to
// be walked instead, from the start.
bool WalkCentralDirectory(TUnzipJob& job, void (*handle)(TUnzipJob&), bool listing) {
    if (!job.Options.CentralDirectory) return false;
    const TDirectoryReading reading = ReadCentralDirectory(*job.Input.Data);
    if (reading.Outcome != TDirectoryOutcome::Found) {
        job.Report({TMessageId::NoCentralDirectory, job.ArchiveName});
        SeekArchive(job.Input, 0);
        return false;
    }
    const TCentralDirectory& directory = reading.Directory;
    if (job.Options.DirectoryRead) job.Options.DirectoryRead(directory);
    if (directory.ExtraBytes > 0)
        job.Report({TMessageId::ExtraBytes, job.ArchiveName, std::to_string(directory.ExtraBytes)});
    if (directory.Records.empty()) job.Report({TMessageId::EmptyArchive, job.ArchiveName});
    if (!listing && job.Options.Workers > 1 && job.ArchiveFile) {
        TEntryPipeline pipeline(job, directory);
        pipeline.Run([&] { WalkDirectory(job, directory, handle, false); });
    } else {
        WalkDirectory(job, directory, handle, listing);
    }
    job.Entry.Central = nullptr;
    return true;
}

// What the walk does with each entry, by the way it reached it. Through the
// central directory the next entry is looked for where its own record says;
// along the local headers an entry whose data are not decoded still has
// them passed over, since the next header follows them. Which of the two
// holds is known only once the directory has been looked for.
struct TEntryHandlers {
    void (*Indexed)(TUnzipJob&);
    void (*Local)(TUnzipJob&);
};

// Reads the entries one after another and hands each to its handler.
void WalkRecords(TUnzipJob& job, TEntryHandlers handlers, bool listing) {
    OpenArchive(job);
    if (!WalkCentralDirectory(job, handlers.Indexed, listing)) WalkLocalRecords(job, handlers.Local);
    CloseArchive(job);
}

// An entry reached through the central directory: its data need no passing
// over, since the next entry is looked for where its own record says.
void ExtractIndexedEntry(TUnzipJob& job) { CarryOutAction(job); }

void ListIndexedEntry(TUnzipJob&) {}

}  // namespace

void DecodeOpenedEntry(TUnzipJob& job, TEntryDecoder& decoder, TOutputTarget& target) {
    const TEntryNames& names = job.Entry.Output.Names;
    StartSource(job);
    std::optional<TCancellableTarget> cancellable;
    if (job.Options.Cancel) cancellable.emplace(target, *job.Options.Cancel);
    TOutputTarget& output = cancellable ? static_cast<TOutputTarget&>(*cancellable) : target;
    const TDecodeResult decoded = DecodeEntryData(decoder, job.Source, job.Output, output, names, job.Report);
    const TLocalRecord& r = job.Entry.Record;
    // Records read without later methods are sized, and their decoders'
    // leftovers stay where they are: the next header is read from where
    // decoding stopped.
    if (!job.Options.LaterMethods) {
        CheckCrc(names, r.Header.Crc32, decoded.Crc, job.Report);
        return;
    }
    const TDataPassage passage = EndOfDecodedData(job.Input, r, job.Source, job.Output.BytesOut, decoded.End);
    if (passage.End == TPassageEnd::Undelimited) {
        // Its stream was the only thing that could tell where the entry
        // ends, and it is damaged.
        EndWalkAtUndelimited(job);
        return;
    }
    ReportResultCode(passage.SeekResult, job.Report);
    if (!passage.After.DescriptorAgrees) job.Report({TMessageId::DescriptorMismatch, names.EntryName});
    CheckCrc(names, passage.After.Crc32, decoded.Crc, job.Report);
}

void WalkArchive(TUnzipJob& job) { WalkRecords(job, {ExtractIndexedEntry, ExtractEntry}, false); }

void ListArchive(TUnzipJob& job) { WalkRecords(job, {ListIndexedEntry, PassOver}, true); }

void OpenArchive(TUnzipJob& job) {
    job.Input.Data->Open();
    CheckIO(job.Report);
    job.Input.EndOfArchive = false;
    FillInput(job.Input);
}

void CloseArchive(TUnzipJob& job) {
    job.Input.Data->Close();
    CheckIO(job.Report);
}

bool ReadLocalHeader(TUnzipJob& job) {
    job.Entry.Central = nullptr;
    job.Entry.HeaderDifferences.clear();
    if (!ReadLocalRecord(job.Input, job.Options.LaterMethods, job.ArchiveName, job.Report, job.Entry.Record)) return false;
    SettleEntry(job);
    return true;
}

void ExtractEntry(TUnzipJob& job) {
    if (!CarryOutAction(job)) PassOver(job);
}

void PassOver(TUnzipJob& job) {
    const TDataPassage passage =
        PassOverData(job.Input, job.Entry.Record, job.Output, job.Entry.Output.Names, job.Report);
    switch (passage.End) {
        case TPassageEnd::Passed: ReportResultCode(passage.SeekResult, job.Report); return;
        case TPassageEnd::Refused:
            job.Report(*passage.Refusal);
            job.Input.EndOfArchive = true;
            return;
        case TPassageEnd::Undelimited: EndWalkAtUndelimited(job); return;
    }
}

}  // namespace tqzip
