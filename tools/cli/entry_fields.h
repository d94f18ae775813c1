// The fields of a listed or tested entry as tqunzip writes them, shared by
// the text and the JSON output.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/cli/run_report.h"

namespace tqunzip {

struct TEntryFields {
    uint64_t Size;            // uncompressed bytes, as the central record (or the local header) gives them
    uint64_t CompressedSize;
    int RatioPermille;        // how much smaller it is stored, in tenths of a percent
    std::string Method;       // the method's label: "Stored", "Implode:8K3T", ...
    std::string Date;         // the DOS date as YYYY-MM-DD
    std::string Time;         // the DOS time as HH:MM:SS
    std::string Crc32;        // eight lower-case hexadecimal digits
    // From the central record; empty without one.
    std::string Host;         // the system that wrote the entry: "Unix", "MS-DOS", ...
    std::string Version;      // the version of the writer: "3.0"
    std::string Attributes;   // "-rwxr-xr-x" from Unix hosts, DOS attributes ("rhsda" or ".") from the others
};

TEntryFields FieldsOf(const TReportedEntry& Entry);

// The totals of a listing: sizes added up, and the ratio of the sums.
struct TTotals {
    uint64_t Size = 0;
    uint64_t CompressedSize = 0;
    int RatioPermille = 0;
};
TTotals TotalsOf(const std::vector<TReportedEntry>& Entries);

// How an entry came through a test: "OK", "skipped" (its status is a
// warning or an unsupported method) or "error".
std::string ResultOf(const TReportedEntry& Entry);

}  // namespace tqunzip
