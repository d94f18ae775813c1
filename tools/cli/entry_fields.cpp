#include "tools/cli/entry_fields.h"

#include <cmath>
#include <cstdio>

#include "tools/cli/exit_status.h"
#include "unzip/walk/archive_listing.h"

namespace tqunzip {

TEntryFields FieldsOf(const tqzip::TLocalHeader& Header) {
    TEntryFields f;
    f.Size = static_cast<uint32_t>(Header.UncompressedSize);
    f.CompressedSize = static_cast<uint32_t>(Header.CompressedSize);
    f.RatioPermille = tqzip::CompressionPermille(f.Size, f.CompressedSize);
    f.Method = tqzip::MethodLabel(Header);
    char text[16];
    std::snprintf(text, sizeof text, "%04u-%02u-%02u", 1980u + (Header.ModDate >> 9), (Header.ModDate >> 5) & 0xFu,
                  Header.ModDate & 0x1Fu);
    f.Date = text;
    std::snprintf(text, sizeof text, "%02u:%02u:%02u", Header.ModTime >> 11, (Header.ModTime >> 5) & 0x3Fu,
                  (Header.ModTime & 0x1Fu) * 2);
    f.Time = text;
    std::snprintf(text, sizeof text, "%08x", Header.Crc32);
    f.Crc32 = text;
    return f;
}

TTotals TotalsOf(const std::vector<TReportedEntry>& Entries) {
    TTotals t;
    for (const TReportedEntry& e : Entries) {
        t.Size += static_cast<uint32_t>(e.Header.UncompressedSize);
        t.CompressedSize += static_cast<uint32_t>(e.Header.CompressedSize);
    }
    if (t.Size > 0)
        t.RatioPermille = static_cast<int>(
            std::lround(1000.0 * (1.0 - static_cast<double>(t.CompressedSize) / static_cast<double>(t.Size))));
    return t;
}

std::string ResultOf(const TReportedEntry& Entry) {
    if (Entry.Status == status::Ok) return "OK";
    if (Entry.Status == status::Warning || Entry.Status == status::Unsupported) return "skipped";
    return "error";
}

}  // namespace tqunzip
