#include "crc32.h"
#include "extraction.h"
#include "tqStr.h"

namespace {

constexpr const char* BadNameMessage = "Jméno je chybné !";

// Methods of the PKZIP 1.x era; anything else is reported as unknown.
constexpr uint16_t MethodStored = 0;
constexpr uint16_t MethodShrunk = 1;
constexpr uint16_t MethodReducedFirst = 2;
constexpr uint16_t MethodReducedLast = 5;
constexpr uint16_t MethodImploded = 6;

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
        if (name.compare(start, end - start, "..") == 0 && end - start == 2) return true;
        start = end + 1;
    }
    return false;
}

void ReportUnknownMethod(TUnzipJob& job) {
    ReportError(job, "Neznámá svinovací metoda užitá na [" + job.ArchiveName + "]: " + job.EntryName +
                         ". Překračuji ...");
}

}  // namespace

void ExtractEntry(TUnzipJob& job) {
    if (EscapesDestination(job.EntryName)) {
        ReportError(job, BadNameMessage);
        SkipCompressed(job, job.Header.CompressedSize);
        return;
    }
    if (CreateOutput(job)) {
        DecodeEntry(job);
        CloseOutput(job);
    } else {
        SkipCompressed(job, job.Header.CompressedSize);
    }
}

bool CreateOutput(TUnzipJob& job) {
    job.OutFile.Create(job.DestDir + job.EntryName);
    if (!CheckIO(job)) return false;
    job.OutPos = 1;
    job.CrcPos = 1;
    return true;
}

void GiveUpEntry(TUnzipJob& job) {
    SettleCrc(job);
    SkipCompressed(job, job.Header.CompressedSize);
    job.RunningCrc = ~job.Header.Crc32;
}

void DecodeEntry(TUnzipJob& job) {
    job.RunningCrc = 0xFFFFFFFF;
    job.CompressedLeft = job.Header.CompressedSize;
    job.LoadFirstByte = true;
    job.BytesOut = 0;

    const uint16_t method = job.Header.Method;
    if (method == MethodStored) {
        CopyStored(job);
    } else if (method == MethodShrunk) {
        Unshrink(job);
    } else if (method >= MethodReducedFirst && method <= MethodReducedLast) {
        Unreduce(job);
    } else if (method == MethodImploded) {
        Explode(job);
    } else {
        ReportUnknownMethod(job);
        GiveUpEntry(job);
    }

    SettleCrc(job);
    job.RunningCrc = ~job.RunningCrc;
    if (job.RunningCrc != job.Header.Crc32)
        ReportError(job, "Soubor " + job.DestDir + job.EntryName + " má chybné CRC ! Uložený CRC = " +
                             HexText(job.Header.Crc32) + " Vypočtený CRC = " + HexText(job.RunningCrc));
}

void SettleCrc(TUnzipJob& job) {
    job.RunningCrc = CrcUpdateBlock(job.RunningCrc, job.OutBuffer.get() + job.CrcPos - 1,
                                    static_cast<std::size_t>(job.OutPos - job.CrcPos));
    job.CrcPos = job.OutPos;
}

void CountOutputRun(TUnzipJob& job, uint16_t Count) {
    job.OutPos = static_cast<uint16_t>(job.OutPos + Count);
    job.BytesOut = static_cast<int32_t>(static_cast<uint32_t>(job.BytesOut) + Count);
    if (job.OutPos > OutBufferSize) FlushOutput(job);
}

void FlushOutput(TUnzipJob& job) {
    if (job.OutPos <= 1) return;
    SettleCrc(job);
    job.OutFile.Write(job.OutBuffer.get(), job.OutPos - 1);
    job.OutPos = 1;
    job.CrcPos = 1;
}

void CloseOutput(TUnzipJob& job) {
    FlushOutput(job);
    job.OutFile.SetDosDateTime(static_cast<uint32_t>(job.Header.ModDate) << 16 | job.Header.ModTime);
    platform::IOResult();
    job.OutFile.Close();
    CheckIO(job);
}

std::string HexText(uint32_t V) {
    static const char Digits[] = "0123456789ABCDEF";
    std::string text(9, 'h');
    for (int k = 7; k >= 0; --k, V >>= 4) text[static_cast<std::size_t>(k)] = Digits[V & 0xF];
    return text;
}

bool CheckIO(TUnzipJob& job) {
    const uint16_t code = platform::IOResult();
    switch (code) {
        case 0: return true;
        case platform::io::FileNotFound: ReportError(job, "Soubor nebyl nalezen"); break;
        case platform::io::PathNotFound: ReportError(job, "Cesta není platná/nebyla nalezana"); break;
        case platform::io::AccessDenied: ReportError(job, "Chyba souboru/cesty/syntaxe"); break;
        case platform::io::DiskFull: ReportError(job, "Disk je plný"); break;
        default: ReportError(job, "Vstupně/výstupní chyba " + IntToText(code)); break;
    }
    return false;
}
