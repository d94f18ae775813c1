// The walk over the archive: its local records one after another, each
// entry selected by the file specifications (or the options' member
// patterns) extracted, the others skipped.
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

}  // namespace

void WalkArchive(TUnzipJob& job) {
    OpenArchive(job);
    while (ReadLocalHeader(job)) {
        const bool selected = EntrySelected(job);
        NoteEntry(job, job.Options.EntryStarted, selected);
        if (selected) ExtractEntry(job);
        else SkipCompressed(job, job.Header.CompressedSize);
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
    ReadArchiveText(job.Input, job.Header.ExtraLength);
    job.ShownName = job.Options.ConvertNames ? ConvertedName(job.EntryName, job.Header.Flags) : job.EntryName;
    return true;
}

void SkipCompressed(TUnzipJob& job, int32_t n) {
    if (SkipArchiveBytes(job.Input, n)) CheckIO(job.Report);
}

std::string OutputPath(const TUnzipJob& job) { return job.DestDir + job.EntryName; }

void ExtractEntry(TUnzipJob& job) {
    const TEntryOutput output = EntryOutputOf(job);
    if (output.Refusal || output.Folder) {
        if (output.Refusal) job.Report(*output.Refusal);
        else job.Place->MakeFolder(output.Path, job.Report);
        SkipCompressed(job, job.Header.CompressedSize);
        return;
    }
    const std::string& path = output.Path;
    if (!job.Place->Open(path, job.Report)) {
        SkipCompressed(job, job.Header.CompressedSize);
        return;
    }
    StartEntrySource(job.Source, job.Input, job.Header.CompressedSize, &job.Progress);
    StartEntryOutput(job.Output, job.Place->Target());
    DecodeEntry(job.Source, job.Output, job.Header, output.Names, job.Report);
    FlushOutput(job.Output);
    job.Place->Close(static_cast<uint32_t>(job.Header.ModDate) << 16 | job.Header.ModTime, job.Report);
}

}  // namespace tqzip
