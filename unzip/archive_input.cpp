#include <cmath>

#include "extraction.h"

namespace {

constexpr const char* DamagedHeaderMessage = "Hlava chybí nebo je poškozena u ";
constexpr const char* BadNameMessage = "Jméno je chybné !";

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

// The progress of an entry before one more compressed byte is counted off:
// 100 - round(left / size * 100), the quotient in extended precision and
// ties rounded to even (the default rounding mode).
int16_t ProgressPercent(int32_t left, int32_t size) {
    long double ratio = static_cast<long double>(left) / static_cast<long double>(size);
    return static_cast<int16_t>(100 - static_cast<int32_t>(std::nearbyintl(ratio * 100.0L)));
}

}  // namespace

void FillInput(TUnzipJob& job) {
    job.InCount = job.ArchiveFile.Read(job.InBuffer.get(), InBufferSize);
    if (job.InCount == 0) job.EndOfArchive = true;
    job.InPos = 1;
}

void OpenArchive(TUnzipJob& job) {
    job.ArchiveFile.OpenRead(job.ArchiveName);
    CheckIO(job);
    job.EndOfArchive = false;
    FillInput(job);
}

void CloseArchive(TUnzipJob& job) {
    job.ArchiveFile.Close();
    CheckIO(job);
}

int32_t NextArchiveByte(TUnzipJob& job) {
    // Once the end is met every byte reads as -1, even when a later refill
    // would get bytes again; so no refill is tried then. This spares a read
    // call per byte when a damaged header sends the walk far past the end.
    if (job.EndOfArchive) return -1;
    if (job.InPos > job.InCount) FillInput(job);
    if (job.EndOfArchive) return -1;
    return job.InBuffer[job.InPos++ - 1];
}

void ReadArchiveBytes(TUnzipJob& job, uint8_t* destination, uint16_t n) {
    for (uint16_t k = 0; k < n; ++k) destination[k] = static_cast<uint8_t>(NextArchiveByte(job));
}

std::string ReadArchiveText(TUnzipJob& job, uint16_t n) {
    std::string text;
    for (uint32_t k = 1; k <= n; ++k) {
        const int32_t b = NextArchiveByte(job);
        if (k <= MaxNameLength) text += static_cast<char>(b & 0xFF);
    }
    return text;
}

bool ReadLocalHeader(TUnzipJob& job) {
    if (job.EndOfArchive) return false;
    uint8_t signatureBytes[4];
    ReadArchiveBytes(job, signatureBytes, 4);
    const uint32_t signature = Le32(signatureBytes);
    if (signature == CentralHeaderSignature) {
        job.EndOfArchive = true;
        return false;
    }
    // A wrong signature is reported and the bytes after it are taken as a
    // header anyway: the walk makes no attempt to resynchronise.
    if (signature != LocalHeaderSignature) ReportError(job, DamagedHeaderMessage + job.ArchiveName);
    uint8_t headerBytes[LocalHeaderSize];
    ReadArchiveBytes(job, headerBytes, LocalHeaderSize);
    job.Header = DecodeLocalHeader(headerBytes);
    if (job.Header.NameLength > MaxNameLength) ReportError(job, BadNameMessage);
    job.EntryName = ReadArchiveText(job, job.Header.NameLength);
    if (job.Header.ExtraLength > MaxNameLength) ReportError(job, BadNameMessage);
    ReadArchiveText(job, job.Header.ExtraLength);
    return true;
}

void SkipCompressed(TUnzipJob& job, int32_t n) {
    // A negative count (a size with its top bit set) would move the input
    // backwards; such an entry ends the archive's usable data instead.
    if (n < 0) {
        job.EndOfArchive = true;
        return;
    }
    // 64-bit sums: a count near 2^31 must not wrap into the in-buffer branch.
    if (static_cast<int64_t>(job.InPos) + n <= job.InCount) {
        job.InPos = static_cast<uint16_t>(job.InPos + n);
        return;
    }
    const int64_t position = job.ArchiveFile.Position();
    job.ArchiveFile.Seek(position - job.InCount + (job.InPos - 1) + n);
    CheckIO(job);
    FillInput(job);
}

int32_t ReadCompressedByteWithEvents(TUnzipJob& job) {
    if (job.CompressedLeft <= 0) return -1;
    const int32_t b = NextArchiveByte(job);
    if (job.Component->OnProgress)
        job.Component->OnProgress(job.Component, ProgressPercent(job.CompressedLeft, job.Header.CompressedSize));
    --job.CompressedLeft;
    return b;
}
