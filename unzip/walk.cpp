// The walk over the archive: its local records one after another, each
// entry selected by the file specifications (or the options' member
// patterns) extracted, the others skipped.
#include "data_descriptor.h"
#include "decode_entry.h"
#include "entry_names.h"
#include "entry_output.h"
#include "job.h"
#include "path.h"
#include "tqZip.h"

namespace tqzip {

namespace {

uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint32_t Le32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }

TLocalHeader DecodeLocalHeader(const uint8_t* b) {
    TLocalHeader h;
    h.VersionNeeded = Le16(b + 0);
    h.Flags = Le16(b + 2);
    h.Method = Le16(b + 4);
    h.ModTime = Le16(b + 6);
    h.ModDate = Le16(b + 8);
    h.Crc32 = Le32(b + 10);
    h.CompressedSize = static_cast<int32_t>(Le32(b + 14));
    h.UncompressedSize = static_cast<int32_t>(Le32(b + 18));
    h.NameLength = Le16(b + 22);
    h.ExtraLength = Le16(b + 24);
    return h;
}

// The data descriptor of LaterMethods: an entry with flag bit 3 has one
// after its data.
bool HasDescriptor(const TUnzipJob& job) {
    return job.Options.LaterMethods && (job.Header.Flags & flag::SizesAfterData) != 0;
}

// An entry whose sizes follow its data and whose header gives none: only
// decoding finds its end.
bool SizeUnknown(const TUnzipJob& job) { return HasDescriptor(job) && job.Header.CompressedSize == 0; }

// Such an entry that cannot be decoded (another method than deflate, or
// encrypted data): nothing tells where the next record begins.
bool Undelimited(const TUnzipJob& job) {
    return SizeUnknown(job) &&
           (job.Header.Method != method::Deflated || (job.Header.Flags & flag::Encrypted) != 0);
}

// The entry's source, standing at its data. An entry of unknown size is
// bounded by the ceiling and fires no events: there is no size to measure
// its progress by.
void StartSource(TUnzipJob& job) {
    if (SizeUnknown(job)) StartEntrySource(job.Source, job.Input, SizesAfterDataCeiling, nullptr);
    else StartEntrySource(job.Source, job.Input, job.Header.CompressedSize, &job.Progress);
}

// After an entry's data, with LaterMethods: what its decoder left of data of
// known size is passed over, so that the walk goes on where the sizes say
// the next record begins (a damaged stream may end early); then the data
// descriptor, whose CRC the entry is checked against and whose sizes must
// agree with the data. Gives the CRC to check the output against.
uint32_t FinishEntryData(TUnzipJob& job, const TEntryNames& names) {
    if (!job.Options.LaterMethods) return job.Header.Crc32;
    const int32_t consumed = job.Source.CompressedSize - job.Source.CompressedLeft;
    if (!SizeUnknown(job) && job.Source.CompressedLeft > 0) SkipCompressed(job, job.Source.CompressedLeft);
    if (!HasDescriptor(job)) return job.Header.Crc32;
    const TDataDescriptor d = ReadDataDescriptor(job.Input, HasZip64Field(job.ExtraField));
    const int64_t compressed = SizeUnknown(job) ? consumed : job.Header.CompressedSize;
    if (d.CompressedSize != static_cast<uint64_t>(compressed) ||
        d.UncompressedSize != static_cast<uint32_t>(job.Output.BytesOut))
        job.Report({TMessageId::DescriptorMismatch, names.EntryName});
    return d.Crc32;
}

}  // namespace

void WalkArchive(TUnzipJob& job) {
    OpenArchive(job);
    while (ReadLocalHeader(job)) {
        const bool selected = EntrySelected(job);
        NoteEntry(job, job.Options.EntryStarted, selected);
        if (selected) ExtractEntry(job);
        else PassOver(job);
        NoteEntry(job, job.Options.EntryDone, selected);
    }
    CloseArchive(job);
}

bool EntrySelected(const TUnzipJob& job) {
    if (job.Options.Members) return job.Options.Members->Selects(job.ShownName);
    const std::string entry = platform::ExpandFileName(job.EntryName);
    for (int i = 1; i <= job.FileSpecCount; ++i)
        if (MatchFileName(platform::ExpandFileName(job.FileSpecs[static_cast<std::size_t>(i)]), entry)) return true;
    return false;
}

void NoteEntry(const TUnzipJob& job, const TEntryHandler& handler, bool selected) {
    if (handler) handler({job.Header, job.ShownName, selected, job.Options.ConvertNames && IsFolderName(job.ShownName)});
}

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
    if (job.Input.EndOfArchive) return false;
    uint8_t signatureBytes[4];
    ReadArchiveBytes(job.Input, signatureBytes, 4);
    const uint32_t signature = Le32(signatureBytes);
    if (signature == CentralHeaderSignature) {
        job.Input.EndOfArchive = true;
        return false;
    }
    // A wrong signature is reported and the bytes after it are taken as a
    // header anyway: the walk makes no attempt to resynchronise.
    if (signature != LocalHeaderSignature) job.Report({TMessageId::DamagedHeader, job.ArchiveName});
    uint8_t headerBytes[LocalHeaderSize];
    ReadArchiveBytes(job.Input, headerBytes, LocalHeaderSize);
    job.Header = DecodeLocalHeader(headerBytes);
    if (job.Header.NameLength > MaxNameLength) job.Report({TMessageId::BadName});
    job.EntryName = ReadArchiveText(job.Input, job.Header.NameLength);
    if (job.Header.ExtraLength > MaxNameLength) job.Report({TMessageId::BadName});
    job.ExtraField = ReadArchiveText(job.Input, job.Header.ExtraLength);
    if (job.Options.LaterMethods) ApplyZip64Sizes(job.Header, job.ExtraField);
    job.ShownName = job.Options.ConvertNames ? ConvertedName(job.EntryName, job.Header.Flags) : job.EntryName;
    return true;
}

void SkipCompressed(TUnzipJob& job, int32_t n) {
    if (SkipArchiveBytes(job.Input, n)) CheckIO(job.Report);
}

std::string OutputPath(const TUnzipJob& job) { return job.DestDir + job.EntryName; }

void ExtractEntry(TUnzipJob& job) {
    const TEntryOutput output = EntryOutputOf(job);
    if (output.Refusal) {
        job.Report(*output.Refusal);
        PassOver(job);
        return;
    }
    if (Undelimited(job)) {
        PassOver(job);
        return;
    }
    if (output.Folder) {
        job.Place->MakeFolder(output.Path, job.Report);
        PassOver(job);
        return;
    }
    const TEntryNames& names = output.Names;
    // The decoder comes first: an entry that will not be decoded (an
    // unknown method, tables that cannot be had) leaves any existing file
    // of its name as it is.
    TEntryDecoder decoder(job.Header, job.Output, job.Options);
    if (decoder.Readiness() != TDecoderReadiness::Ready) {
        job.Report(decoder.Refusal(names));
        PassOver(job);
        return;
    }
    if (!job.Place->Open(output.Path, job.Report)) {
        PassOver(job);
        return;
    }
    StartSource(job);
    StartEntryOutput(job.Output, job.Place->Target());
    const int32_t limit = SizeUnknown(job) ? SizesAfterDataCeiling : job.Header.UncompressedSize;
    const uint32_t computed = decoder.Decode(job.Source, job.Output, names, job.Report, limit);
    FlushOutput(job.Output);
    if (SizeUnknown(job) && !decoder.EndedCleanly()) {
        // Its stream was the only thing that could tell where the entry
        // ends, and it is damaged: nothing says where the next record is.
        job.Report({TMessageId::Undelimited, job.ShownName});
        job.Input.EndOfArchive = true;
    } else {
        CheckCrc(names, FinishEntryData(job, names), computed, job.Report);
    }
    job.Place->Close(static_cast<uint32_t>(job.Header.ModDate) << 16 | job.Header.ModTime, job.Report);
}

void PassOver(TUnzipJob& job) {
    if (Undelimited(job)) {
        job.Report({TMessageId::Undelimited, job.ShownName});
        job.Input.EndOfArchive = true;
        return;
    }
    if (!SizeUnknown(job)) {
        SkipCompressed(job, job.Header.CompressedSize);
        if (HasDescriptor(job)) ReadDataDescriptor(job.Input, HasZip64Field(job.ExtraField));
        return;
    }
    // A deflated entry of unknown size is decoded into nothing to find its end.
    const TEntryNames names = EntryOutputOf(job).Names;
    TEntryDecoder decoder(job.Header, job.Output, job.Options);
    if (decoder.Readiness() != TDecoderReadiness::Ready) {
        job.Report(decoder.Refusal(names));
        job.Input.EndOfArchive = true;
        return;
    }
    TDiscardTarget nowhere;
    StartSource(job);
    StartEntryOutput(job.Output, nowhere);
    decoder.Decode(job.Source, job.Output, names, job.Report, SizesAfterDataCeiling);
    if (!decoder.EndedCleanly()) {
        job.Report({TMessageId::Undelimited, job.ShownName});
        job.Input.EndOfArchive = true;
        return;
    }
    ReadDataDescriptor(job.Input, HasZip64Field(job.ExtraField));
}

}  // namespace tqzip
