// What an extraction may do beyond the component's own behaviour, for
// callers that drive the job directly (the command line). Every option is
// off by default, so a run with default options walks, names, selects,
// reads and writes exactly what the component does.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "format.h"
#include "member_selection.h"

namespace tqzip {

// One entry the walk has read, as the entry handlers see it.
struct TWalkedEntry {
    const TLocalHeader& Header;
    const std::string& Name;  // as shown: converted when names are converted, as stored otherwise
    bool Selected;            // extracted (or listed), rather than passed over
    bool Folder;              // a folder entry: made, nothing decoded
};

using TEntryHandler = std::function<void(const TWalkedEntry&)>;

struct TExtractOptions {
    // Archives that later tools updated: deflated entries (method 8) are
    // decoded through zlib, data descriptors after the data (flag bit 3)
    // are read and checked, and encrypted entries and the other later
    // methods are refused with a message that says so, instead of being
    // taken as unknown methods or decoded as garbage.
    bool LaterMethods = false;

    // Entries are selected by these patterns over their shown names instead
    // of by the file specifications. Not owned; it notes which patterns
    // matched.
    TMemberSelection* Members = nullptr;

    // Names are converted (see entry_names.h): code page 437 or UTF-8 to
    // UTF-8, "\" to "/". A name ending in "/" is a folder, made by the output
    // place with nothing decoded. Names that would leave the destination
    // (UnsafeName) or that no file can take (UnusableName) are reported with
    // the name and passed over, and messages name an entry by its converted
    // name rather than by its output path.
    bool ConvertNames = false;

    // Called for every entry read, selected or not: once its header is read
    // and its selection settled, and once it has been handled. Messages
    // reported between the two are the entry's; those reported before the
    // first are its header's.
    TEntryHandler EntryStarted;
    TEntryHandler EntryDone;
};

// The most output an entry whose sizes follow its data may give: its size
// is not known while it is decoded, and the extractor handles entries below
// 2 GiB.
constexpr int32_t SizesAfterDataCeiling = 0x7FFFFFFF;

}  // namespace tqzip
