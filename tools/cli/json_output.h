// tqunzip's output as one JSON document (--json): the listing or the test
// of an archive, its entries with their fields (and a test's result and
// messages), the totals, the messages of the run and the exit status.
#pragma once

#include <ostream>
#include <string>

#include "tools/cli/run_report.h"

namespace tqunzip {

// Text as a JSON string, quotes included. Control characters, quotes and
// backslashes are escaped; a byte that is not part of well-formed UTF-8 is
// written as U+FFFD, so the document is always valid UTF-8.
std::string JsonString(const std::string& Text);

// Tested: the run was a test, and every entry carries its result.
// Comment: the archive comment, as stored.
void WriteJson(std::ostream& Out, const std::string& Archive, const std::string& Comment, const TRunReport& Report,
               bool Tested);

}  // namespace tqunzip
