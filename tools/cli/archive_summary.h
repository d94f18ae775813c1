// The lines that close a run over several archives, as unzip writes them:
//
//   3 archives were successfully processed.
//   1 archive had warnings but no fatal errors.
//   1 archive had fatal errors.
//
// each only when its count is not zero, after an empty line. An archive
// with status 0 was processed successfully, one with status 1 had
// warnings; any other status is a fatal error.
#pragma once

#include <ostream>
#include <vector>

#include "tools/cli/language.h"

namespace tqunzip {

// Statuses: each archive's exit status.
void WriteArchiveSummary(std::ostream& Out, const std::vector<int>& Statuses, TLanguage Language);

}  // namespace tqunzip
