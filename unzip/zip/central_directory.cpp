#include "unzip/zip/central_directory.h"

#include <algorithm>
#include <numeric>

#include "platform/file.h"
#include "unzip/zip/extra_field.h"
#include "unzip/zip/format.h"
#include "unzip/zip/little_endian.h"

namespace tqzip {

namespace {

constexpr uint16_t AllOnes16 = 0xFFFF;

// Up to Count bytes of Data at Position: fewer where the data end, none
// where the position cannot be reached.
std::string ReadAt(TArchiveData& data, int64_t position, int64_t count) {
    data.Seek(position);
    if (platform::IOResult() != 0) return {};
    std::string bytes(static_cast<std::size_t>(count), '\0');
    int64_t got = 0;
    while (got < count) {
        const int32_t step = static_cast<int32_t>(std::min<int64_t>(count - got, 1 << 20));
        const int32_t n = data.Read(reinterpret_cast<uint8_t*>(bytes.data()) + got, step);
        if (n <= 0) break;
        got += n;
    }
    bytes.resize(static_cast<std::size_t>(got));
    return bytes;
}

const uint8_t* BytesOf(const std::string& s) { return reinterpret_cast<const uint8_t*>(s.data()); }

// Where the directory is, as the end records give it.
struct TEndFacts {
    int64_t RecordAt = 0;         // where the end record (or the ZIP64 end record) starts in the data
    uint64_t Entries = 0;         // the records the directory holds
    uint64_t Size = 0;            // its bytes
    uint64_t Offset = 0;          // where it starts, as the archive counts
    bool Zip64 = false;
    bool OtherDisks = false;      // the archive is one part of several
};

// The last end record of the tail, which holds the data's last bytes from
// TailAt on; -1 when there is none.
int64_t FindEndRecord(const std::string& tail) {
    if (tail.size() < EndRecordSize) return -1;
    for (int64_t at = static_cast<int64_t>(tail.size()) - EndRecordSize; at >= 0; --at)
        if (LittleEndian32(BytesOf(tail) + at) == EndRecordSignature) return at;
    return -1;
}

// Takes the ZIP64 end record's facts for the end record's, when a locator
// stands just before the end record and leads to one.
void ReadZip64End(TArchiveData& data, TEndFacts& facts) {
    if (facts.RecordAt < Zip64EndLocatorSize) return;
    const std::string locator = ReadAt(data, facts.RecordAt - Zip64EndLocatorSize, Zip64EndLocatorSize);
    if (locator.size() < Zip64EndLocatorSize || LittleEndian32(BytesOf(locator)) != Zip64EndLocatorSignature) return;
    const uint8_t* l = BytesOf(locator);
    if (LittleEndian32(l + 4) != 0 || LittleEndian32(l + 16) > 1) facts.OtherDisks = true;
    // The ZIP64 end record is looked for where the locator says, and just
    // before the locator, where it stands when bytes precede the archive.
    const uint64_t stated = LittleEndian(l + 8, 8);
    const int64_t before = facts.RecordAt - Zip64EndLocatorSize - Zip64EndRecordSize;
    for (const int64_t at : {static_cast<int64_t>(stated), before}) {
        if (at < 0 || at > facts.RecordAt) continue;
        const std::string record = ReadAt(data, at, Zip64EndRecordSize);
        if (record.size() < Zip64EndRecordSize || LittleEndian32(BytesOf(record)) != Zip64EndRecordSignature) continue;
        const uint8_t* r = BytesOf(record);
        if (LittleEndian32(r + 16) != 0 || LittleEndian32(r + 20) != 0) facts.OtherDisks = true;
        facts.RecordAt = at;
        facts.Entries = LittleEndian(r + 32, 8);
        facts.Size = LittleEndian(r + 40, 8);
        facts.Offset = LittleEndian(r + 48, 8);
        facts.Zip64 = true;
        return;
    }
}

// The ZIP64 extra field's values, in their order, for those of the record
// that read as all ones; the disk number, last, takes 4 bytes.
void ApplyZip64(TCentralRecord& r) {
    const std::string zip64 = ExtraBlock(r.ExtraField, Zip64ExtraId);
    const std::size_t at = ReadZip64Values(zip64, {r.UncompressedSize == Zip64Marker ? &r.UncompressedSize : nullptr,
                                                   r.CompressedSize == Zip64Marker ? &r.CompressedSize : nullptr,
                                                   r.LocalHeaderOffset == Zip64Marker ? &r.LocalHeaderOffset : nullptr});
    if (r.DiskStart == AllOnes16 && at + 4 <= zip64.size()) r.DiskStart = LittleEndian32(BytesOf(zip64) + at);
}

// The central record at At of the directory's bytes; false when the bytes
// there are not a whole central record.
bool ReadCentralRecord(const std::string& bytes, std::size_t& at, TCentralRecord& r) {
    if (at + CentralHeaderSize > bytes.size()) return false;
    const uint8_t* p = BytesOf(bytes) + at;
    if (LittleEndian32(p) != CentralHeaderSignature) return false;
    const std::size_t nameLength = LittleEndian16(p + 28);
    const std::size_t extraLength = LittleEndian16(p + 30);
    const std::size_t commentLength = LittleEndian16(p + 32);
    const std::size_t end = at + CentralHeaderSize + nameLength + extraLength + commentLength;
    if (end > bytes.size()) return false;
    r.VersionMadeBy = LittleEndian16(p + 4);
    r.VersionNeeded = LittleEndian16(p + 6);
    r.Flags = LittleEndian16(p + 8);
    r.Method = LittleEndian16(p + 10);
    r.ModTime = LittleEndian16(p + 12);
    r.ModDate = LittleEndian16(p + 14);
    r.Crc32 = LittleEndian32(p + 16);
    r.CompressedSize = LittleEndian32(p + 20);
    r.UncompressedSize = LittleEndian32(p + 24);
    r.DiskStart = LittleEndian16(p + 34);
    r.InternalAttributes = LittleEndian16(p + 36);
    r.ExternalAttributes = LittleEndian32(p + 38);
    r.LocalHeaderOffset = LittleEndian32(p + 42);
    std::size_t field = at + CentralHeaderSize;
    r.Name = bytes.substr(field, nameLength);
    r.ExtraField = bytes.substr(field += nameLength, extraLength);
    r.Comment = bytes.substr(field += extraLength, commentLength);
    ApplyZip64(r);
    at = end;
    return true;
}

// Where the directory really starts, from the end facts: just before the
// record that follows it, unless the stated offset holds a central record
// and the one worked out from the end does not (bytes between the
// directory and its end record). -1 when neither does.
int64_t DirectoryStart(TArchiveData& data, const TEndFacts& facts) {
    const auto holdsCentralRecord = [&](int64_t at) {
        if (at < 0 || at >= facts.RecordAt) return false;
        const std::string signature = ReadAt(data, at, 4);
        return signature.size() == 4 && LittleEndian32(BytesOf(signature)) == CentralHeaderSignature;
    };
    if (facts.Entries == 0) return facts.Size <= static_cast<uint64_t>(facts.RecordAt) ? facts.RecordAt - static_cast<int64_t>(facts.Size) : -1;
    if (facts.Size > static_cast<uint64_t>(facts.RecordAt) || facts.Offset > static_cast<uint64_t>(facts.RecordAt)) {
        return holdsCentralRecord(static_cast<int64_t>(std::min<uint64_t>(facts.Offset, INT64_MAX))) ? static_cast<int64_t>(facts.Offset) : -1;
    }
    const int64_t fromEnd = facts.RecordAt - static_cast<int64_t>(facts.Size);
    if (holdsCentralRecord(fromEnd)) return fromEnd;
    if (holdsCentralRecord(static_cast<int64_t>(facts.Offset))) return static_cast<int64_t>(facts.Offset);
    return -1;
}

}  // namespace

TDirectoryReading ReadCentralDirectory(TArchiveData& Data) {
    TDirectoryReading reading;
    const int64_t size = Data.Size();
    const int64_t tailAt = std::max<int64_t>(0, size - (EndRecordSize + MaxArchiveCommentLength));
    const std::string tail = ReadAt(Data, tailAt, size - tailAt);
    const int64_t inTail = FindEndRecord(tail);
    if (inTail < 0) return reading;

    reading.Outcome = TDirectoryOutcome::Unusable;
    const uint8_t* end = BytesOf(tail) + inTail;
    TEndFacts facts;
    facts.RecordAt = tailAt + inTail;
    facts.OtherDisks = LittleEndian16(end + 4) != 0 || LittleEndian16(end + 6) != 0 ||
                       LittleEndian16(end + 8) != LittleEndian16(end + 10);
    facts.Entries = LittleEndian16(end + 10);
    facts.Size = LittleEndian32(end + 12);
    facts.Offset = LittleEndian32(end + 16);
    const std::size_t commentLength = LittleEndian16(end + 20);
    TCentralDirectory& directory = reading.Directory;
    directory.Comment = tail.substr(static_cast<std::size_t>(inTail) + EndRecordSize, commentLength);
    directory.CommentCutShort = directory.Comment.size() < commentLength;
    ReadZip64End(Data, facts);
    if (facts.OtherDisks) return reading;

    const int64_t start = DirectoryStart(Data, facts);
    if (start < 0) return reading;
    directory.Start = start;
    directory.ExtraBytes = start - static_cast<int64_t>(std::min<uint64_t>(facts.Offset, INT64_MAX));
    if (directory.ExtraBytes < 0) return reading;

    // The records run from the start to the end record, whatever size the
    // end record gives them; the count must agree (modulo 65536 where a
    // writer without ZIP64 let the 16-bit count wrap).
    const std::string bytes = ReadAt(Data, start, facts.RecordAt - start);
    std::size_t at = 0;
    TCentralRecord record;
    while (ReadCentralRecord(bytes, at, record)) directory.Records.push_back(std::move(record));
    const uint64_t found = directory.Records.size();
    const bool countAgrees = facts.Zip64 ? found == facts.Entries : (found & 0xFFFF) == facts.Entries;
    if (!countAgrees) return reading;
    for (const TCentralRecord& r : directory.Records)
        if (r.DiskStart != 0) return reading;
    reading.Outcome = TDirectoryOutcome::Found;
    return reading;
}

std::vector<bool> OverlappingRecords(const TCentralDirectory& Directory) {
    const std::vector<TCentralRecord>& records = Directory.Records;
    std::vector<std::size_t> order(records.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return records[a].LocalHeaderOffset < records[b].LocalHeaderOffset;
    });
    std::vector<bool> overlapping(records.size(), false);
    uint64_t covered = 0;  // the end of the furthest entry met so far
    bool any = false;
    for (const std::size_t k : order) {
        const TCentralRecord& r = records[k];
        // Where the entry's data end at the least: its header's signature
        // and fixed part, then its compressed size (added without wrapping).
        const uint64_t least = r.LocalHeaderOffset + 4 + LocalHeaderSize;
        const uint64_t end = least < r.LocalHeaderOffset || least + r.CompressedSize < least ? UINT64_MAX
                                                                                             : least + r.CompressedSize;
        overlapping[k] = any && r.LocalHeaderOffset < covered;
        covered = std::max(covered, end);
        any = true;
    }
    return overlapping;
}

}  // namespace tqzip
