// The walk over the archive: its local records one after another, each
// entry selected by the file specifications extracted, the others skipped.
#include "decode_entry.h"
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

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// A name that would put its file outside the destination folder: absolute,
// on a drive, or with a ".." segment.
bool EscapesDestination(const std::string& name) {
    if (name.empty()) return false;
    if (IsSeparator(name[0])) return true;
    if (name.size() >= 2 && name[1] == ':') return true;
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = start;
        while (end < name.size() && !IsSeparator(name[end])) ++end;
        if (end - start == 2 && name.compare(start, 2, "..") == 0) return true;
        start = end + 1;
    }
    return false;
}

bool Selected(const TUnzipJob& job) {
    const std::string entry = platform::ExpandFileName(job.EntryName);
    for (int i = 1; i <= job.FileSpecCount; ++i)
        if (MatchFileName(platform::ExpandFileName(job.FileSpecs[static_cast<std::size_t>(i)]), entry)) return true;
    return false;
}

}  // namespace

void WalkArchive(TUnzipJob& job) {
    OpenArchive(job);
    while (ReadLocalHeader(job)) {
        if (Selected(job)) ExtractEntry(job);
        else SkipCompressed(job, job.Header.CompressedSize);
    }
    CloseArchive(job);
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
    return true;
}

void SkipCompressed(TUnzipJob& job, int32_t n) {
    if (SkipArchiveBytes(job.Input, n)) CheckIO(job.Report);
}

std::string OutputPath(const TUnzipJob& job) { return job.DestDir + job.EntryName; }

void ExtractEntry(TUnzipJob& job) {
    if (EscapesDestination(job.EntryName)) {
        job.Report({TMessageId::BadName});
        SkipCompressed(job, job.Header.CompressedSize);
        return;
    }
    const TEntryNames names{job.ArchiveName, job.EntryName, OutputPath(job)};
    // The decoder comes first: an entry that will not be decoded (an
    // unknown method, tables that cannot be had) leaves any existing file
    // of its name as it is.
    TEntryDecoder decoder(job.Header, job.Output);
    if (decoder.Readiness() != TDecoderReadiness::Ready) {
        job.Report(decoder.Refusal(names));
        SkipCompressed(job, job.Header.CompressedSize);
        return;
    }
    if (!job.Place->Open(names.OutputPath, job.Report)) {
        SkipCompressed(job, job.Header.CompressedSize);
        return;
    }
    StartEntrySource(job.Source, job.Input, job.Header.CompressedSize, &job.Progress);
    StartEntryOutput(job.Output, job.Place->Target());
    decoder.Decode(job.Source, job.Output, names, job.Report);
    FlushOutput(job.Output);
    job.Place->Close(static_cast<uint32_t>(job.Header.ModDate) << 16 | job.Header.ModTime, job.Report);
}

}  // namespace tqzip
