// -u and -f: whether an extraction writes an entry, by the entry's DOS
// date-time (local time) against the modification time of the file at its
// path, as unzip decides.
#pragma once

#include <cstdint>
#include <ctime>
#include <optional>

#include "tools/cli/arguments.h"

namespace tqunzip {

// True when an entry dated DosDateTime is newer than a file last modified
// at FileTime. DOS times count in steps of two seconds, so the file's time
// in whole seconds is first rounded up to an even second: a file written
// from the entry, or within the same two seconds, is not older. An entry
// whose date-time names no moment is never newer.
bool EntryIsNewer(uint32_t DosDateTime, std::time_t FileTime);

// Whether Freshness lets an entry dated DosDateTime be written; FileTime is
// the modification time of the file at its path, nothing when there is none.
bool EntryWanted(TFreshness Freshness, uint32_t DosDateTime, std::optional<std::time_t> FileTime);

}  // namespace tqunzip
