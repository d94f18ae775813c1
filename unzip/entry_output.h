// Where the output of the entry read last goes, what its messages call it,
// and whether it is refused, by the job's options.
#pragma once

#include <optional>
#include <string>

#include "decode_entry.h"
#include "job.h"

namespace tqzip {

struct TEntryOutput {
    std::string Path;                 // DestDir and the entry's name
    TEntryNames Names;                // what its messages name it by
    bool Folder = false;              // a folder entry: made, nothing decoded
    std::optional<TMessage> Refusal;  // reported instead of extracting the entry
};

// For the component: the name as stored, refused (BadName) when it would
// leave the destination. With converted names: the converted name, a
// folder when it ends in "/", refused with the name when it would leave the
// destination or no file can take it.
TEntryOutput EntryOutputOf(const TUnzipJob& job);

}  // namespace tqzip
