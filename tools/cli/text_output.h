// tqunzip's output on standard output as text: the listing and the lines of
// a test.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "tools/cli/run_report.h"

namespace tqunzip {

// A table of the entries with a line of totals, in the manner of unzip -v:
// size, method, compressed size, ratio, date, time, CRC-32, name.
// The archive's comment, when it has one, stands between the archive's line
// and the table.
void WriteListing(std::ostream& Out, const std::string& Archive, const std::string& Comment,
                  const std::vector<TReportedEntry>& Entries);

// The archive comment as unzip shows it, ending in a newline; nothing when
// the archive has none.
void WriteComment(std::ostream& Out, const std::string& Comment);

// "Archive:  NAME", the line a listing or test starts with.
void WriteArchiveLine(std::ostream& Out, const std::string& Archive);

// One tested entry: "    testing: NAME   OK" (or "skipped", "error").
void WriteTestLine(std::ostream& Out, const TReportedEntry& Entry);

}  // namespace tqunzip
