// How a walk names an entry: the name it is selected and shown by, where
// its output goes, what its messages call it, and whether it is refused.
// The component keeps names as stored; the command line converts them.
// Each builds its own naming and hands it to the job.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "unzip/decode/decode_entry.h"
#include "unzip/messages/messages.h"
#include "unzip/zip/central_record.h"

namespace tqzip {

// What an entry's name makes of its output.
struct TEntryOutput {
    std::string Path;                 // the destination and the entry's name
    TEntryNames Names;                // what its messages name it by
    bool Folder = false;              // a folder entry: made, nothing decoded
    std::optional<TMessage> Refusal;  // reported instead of extracting the entry
};

// One entry's name as the archive gives it.
struct TStoredName {
    const std::string& Name;  // as stored, at most MaxNameLength bytes
    uint16_t Flags;           // the entry's general-purpose flags
    bool CutShort;            // the stored name was longer and was cut
    const TCentralRecord* Central = nullptr;  // its central record, when the walk goes by the directory
};

class TNaming {
public:
    virtual ~TNaming() = default;
    // The name the entry is selected and shown by.
    virtual std::string ShownName(const TStoredName& Stored) const = 0;
    // What the entry's name makes of its output, for the archive named
    // ArchiveName and output under DestDir.
    virtual TEntryOutput OutputOf(const TStoredName& Stored, const std::string& Shown, const std::string& ArchiveName,
                                  const std::string& DestDir) const = 0;
};

// Names as stored: output at DestDir and the stored name, messages name the
// output path, refused (BadName) when the name would leave the destination;
// no entry is a folder.
class TStoredNaming final : public TNaming {
public:
    std::string ShownName(const TStoredName& Stored) const override { return Stored.Name; }
    TEntryOutput OutputOf(const TStoredName& Stored, const std::string& Shown, const std::string& ArchiveName,
                          const std::string& DestDir) const override;
};

// Names converted (see entry_names.h): code page 437 or UTF-8 to UTF-8, by
// the flags or, with a central record, by the host that wrote the entry;
// "\" to "/". A name ending in "/" is a folder. Names that would leave the
// destination (UnsafeName) or that no file can take (UnusableName) are
// refused with the name, and messages name an entry by its converted name.
class TConvertedNaming final : public TNaming {
public:
    std::string ShownName(const TStoredName& Stored) const override;
    TEntryOutput OutputOf(const TStoredName& Stored, const std::string& Shown, const std::string& ArchiveName,
                          const std::string& DestDir) const override;
};

}  // namespace tqzip
