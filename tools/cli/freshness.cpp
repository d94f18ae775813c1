/*
 * Decides from an entry's date and a file's date whether the entry is written; EntryWanted applies
 * the chosen mode and leaves the comparison to EntryIsNewer.
 */
#include "tools/cli/freshness.h"

#include "platform/file.h"

namespace tqunzip {

bool EntryIsNewer(uint32_t DosDateTime, std::time_t FileTime) {
    const std::optional<std::time_t> entry = platform::TimeOfDos(DosDateTime);
    // A file time of 1001 becomes 1002, so an entry dated 1002 is not newer.
    const std::time_t file = FileTime % 2 != 0 ? FileTime + 1 : FileTime;
    return entry && *entry > file;
}

bool EntryWanted(TFreshness Freshness, uint32_t DosDateTime, std::optional<std::time_t> FileTime) {
    switch (Freshness) {
        case TFreshness::All: return true;
        case TFreshness::Update: return !FileTime || EntryIsNewer(DosDateTime, *FileTime);
        case TFreshness::Freshen: return FileTime && EntryIsNewer(DosDateTime, *FileTime);
    }
    return true;
}

}  // namespace tqunzip
