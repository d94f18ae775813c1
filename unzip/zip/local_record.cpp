#include "unzip/zip/local_record.h"

#include "unzip/zip/extra_field.h"
#include "unzip/zip/little_endian.h"

namespace tqzip {

namespace {

// Whether the entry's data, once decoded, tell where they end by
// themselves: deflate's last block, the end marks of bzip2, xz and a
// Zstandard frame, an LZMA stream's end marker when flag bit 1 says it has
// one (without it the stream ends at the size, which the header does not
// give here).
bool EndsItself(const TLocalHeader& h) {
    switch (h.Method) {
        case method::Deflated:
        case method::Bzip2:
        case method::Zstd:
        case method::Xz: return true;
        case method::Lzma: return (h.Flags & flag::LzmaEndMarker) != 0;
        default: return false;
    }
}

TFraming FramingOf(const TLocalRecord& r) {
    if (!r.HasDescriptor || r.Header.CompressedSize != 0) return TFraming::Sized;
    const bool decodable = EndsItself(r.Header) && (r.Header.Flags & flag::Encrypted) == 0;
    return decodable ? TFraming::StreamEnded : TFraming::Undelimited;
}

}  // namespace

TLocalHeader DecodeLocalHeader(const uint8_t* b) {
    TLocalHeader h;
    h.VersionNeeded = LittleEndian16(b + 0);
    h.Flags = LittleEndian16(b + 2);
    h.Method = LittleEndian16(b + 4);
    h.ModTime = LittleEndian16(b + 6);
    h.ModDate = LittleEndian16(b + 8);
    h.Crc32 = LittleEndian32(b + 10);
    h.CompressedSize = static_cast<int32_t>(LittleEndian32(b + 14));
    h.UncompressedSize = static_cast<int32_t>(LittleEndian32(b + 18));
    h.NameLength = LittleEndian16(b + 22);
    h.ExtraLength = LittleEndian16(b + 24);
    return h;
}

std::string Zip64Field(const std::string& Extra) { return ExtraBlock(Extra, Zip64ExtraId); }

void ApplyZip64Sizes(TLocalHeader& Header, const std::string& Zip64) {
    // Later tools read the 32-bit sizes as unsigned.
    Header.UncompressedSize = static_cast<uint32_t>(Header.UncompressedSize);
    Header.CompressedSize = static_cast<uint32_t>(Header.CompressedSize);
    // The field holds the uncompressed size, then the compressed size, each
    // only where the header's field reads 0xFFFFFFFF. A size past 2^63 comes
    // out negative, which the walk refuses as too large.
    uint64_t uncompressed = static_cast<uint64_t>(Header.UncompressedSize);
    uint64_t compressed = static_cast<uint64_t>(Header.CompressedSize);
    ReadZip64Values(Zip64, {uncompressed == Zip64Marker ? &uncompressed : nullptr,
                            compressed == Zip64Marker ? &compressed : nullptr});
    Header.UncompressedSize = static_cast<int64_t>(uncompressed);
    Header.CompressedSize = static_cast<int64_t>(compressed);
}

bool ReadLocalRecord(TArchiveInput& Input, bool LaterRecords, const std::string& ArchiveName,
                     const TReporter& Report, TLocalRecord& Record) {
    // Later records end the walk where the data end without a byte left, as
    // after the last entry of an archive whose directory is missing: there
    // is no header there to call damaged. The component's walk reads on.
    if (LaterRecords && Input.Next == Input.End && !Input.EndOfArchive) Input.Refill();
    if (Input.EndOfArchive) return false;
    uint8_t signatureBytes[4];
    ReadArchiveBytes(Input, signatureBytes, 4);
    const uint32_t signature = LittleEndian32(signatureBytes);
    if (signature == CentralHeaderSignature) {
        Input.EndOfArchive = true;
        return false;
    }
    if (signature != LocalHeaderSignature) Report({TMessageId::DamagedHeader, ArchiveName});
    uint8_t headerBytes[LocalHeaderSize];
    ReadArchiveBytes(Input, headerBytes, LocalHeaderSize);
    Record = {};
    Record.Header = DecodeLocalHeader(headerBytes);
    Record.NameCutShort = Record.Header.NameLength > MaxNameLength;
    if (Record.NameCutShort) Report({TMessageId::BadName});
    Record.Name = ReadArchiveText(Input, Record.Header.NameLength);
    if (Record.Header.ExtraLength > MaxNameLength) Report({TMessageId::BadName});
    Record.ExtraField = ReadArchiveText(Input, Record.Header.ExtraLength);
    if (!LaterRecords) return true;
    const std::string zip64 = Zip64Field(Record.ExtraField);
    ApplyZip64Sizes(Record.Header, zip64);
    Record.HasDescriptor = (Record.Header.Flags & flag::SizesAfterData) != 0;
    Record.Zip64Descriptor = !zip64.empty();
    Record.Framing = FramingOf(Record);
    return true;
}

}  // namespace tqzip
