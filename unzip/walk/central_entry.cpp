#include "unzip/walk/central_entry.h"

#include <algorithm>

#include "unzip/zip/extra_field.h"

namespace tqzip {

namespace {

// The fields of Local that disagree with Central in a way that changes what
// is written: the name, the method, and the CRC-32 and sizes where the
// local header gives them (not when they follow the data, nor when it sends
// them to a ZIP64 field it lacks).
std::string Differences(const TLocalRecord& local, const TCentralRecord& central) {
    std::string fields;
    const auto add = [&](const char* field) { fields += (fields.empty() ? "" : ", ") + std::string(field); };
    if (local.Name != central.Name.substr(0, MaxNameLength)) add("name");
    if (local.Header.Method != central.Method) add("method");
    const TLocalHeader& h = local.Header;
    if ((h.Flags & flag::SizesAfterData) == 0) {
        if (h.Crc32 != central.Crc32) add("CRC-32");
        const auto differs = [](int64_t local, uint64_t central) {
            return local != Zip64Marker && static_cast<uint64_t>(local) != central;
        };
        if (differs(h.CompressedSize, central.CompressedSize)) add("compressed size");
        if (differs(h.UncompressedSize, central.UncompressedSize)) add("size");
    }
    return fields;
}

// Takes the central record's facts over Record's. A size past 2^63 comes out
// negative, which the walk refuses as too large.
void TakeCentralFacts(TLocalRecord& record, const TCentralRecord& central) {
    TLocalHeader& h = record.Header;
    h.Flags = central.Flags;
    h.Method = central.Method;
    h.ModTime = central.ModTime;
    h.ModDate = central.ModDate;
    h.Crc32 = central.Crc32;
    h.CompressedSize = static_cast<int64_t>(central.CompressedSize);
    h.UncompressedSize = static_cast<int64_t>(central.UncompressedSize);
    record.NameCutShort = central.Name.size() > MaxNameLength;
    record.Name = central.Name.substr(0, MaxNameLength);
    h.NameLength = static_cast<uint16_t>(std::min<std::size_t>(central.Name.size(), 0xFFFF));
    // The central record gives the sizes, so the data's end is known even
    // when a descriptor follows them.
    record.Framing = TFraming::Sized;
}

}  // namespace

TLocalRecord RecordOfCentral(const TCentralRecord& Central) {
    TLocalRecord record;
    TakeCentralFacts(record, Central);
    record.ExtraField = Central.ExtraField.substr(0, MaxNameLength);
    record.Header.ExtraLength = static_cast<uint16_t>(record.ExtraField.size());
    record.Header.VersionNeeded = Central.VersionNeeded;
    record.HasDescriptor = (Central.Flags & flag::SizesAfterData) != 0;
    return record;
}

bool ReadIndexedRecord(TUnzipJob& job, const TCentralRecord& Central, int64_t ExtraBytes) {
    TWalkEntry& e = job.Entry;
    const uint64_t at = Central.LocalHeaderOffset + static_cast<uint64_t>(ExtraBytes);
    const bool reachable = at >= Central.LocalHeaderOffset && at < static_cast<uint64_t>(job.Input.Data->Size());
    if (!reachable || !SeekArchive(job.Input, static_cast<int64_t>(at)) ||
        !ReadLocalRecord(job.Input, true, job.ArchiveName, job.Report, e.Record)) {
        job.Report({TMessageId::DamagedHeader, job.ArchiveName});
        return false;
    }
    e.HeaderDifferences = Differences(e.Record, Central);
    TakeCentralFacts(e.Record, Central);
    return true;
}

}  // namespace tqzip
