// What an extracted entry becomes beyond its bytes: a file, a folder or a
// symbolic link, its permission bits and its modification time, as a Unix
// system keeps them. They are read from the entry's central record (the
// system that made the entry, its external attributes, its extra field)
// and its local extra field.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "unzip/walk/extract_options.h"
#include "unzip/zip/central_record.h"
#include "unzip/zip/local_record.h"

namespace tqzip {

enum class TEntryKind {
    File,
    Folder,
    Link,  // a symbolic link: the entry's data are its target
};

struct TEntryAttributes {
    TEntryKind Kind = TEntryKind::File;
    uint32_t DosDateTime = 0;          // the header's date in the high 16 bits and time in the low, local time
    std::optional<uint32_t> Mode;      // permission bits (0777 at most); none: as the system makes a new file
    std::optional<int64_t> UnixTime;   // the modification time, seconds since 1970 UTC; none: DosDateTime
};

// The entry's attributes. Without Options.RestoreAttributes only the kind
// (a file, or a folder when its name says so) and the DOS date-time: what
// the component has always given its files.
TEntryAttributes EntryAttributes(const TLocalRecord& Local, const TCentralRecord* Central, bool Folder,
                                 const TExtractOptions& Options);

// The kind and permission bits that the central record's external
// attributes give an entry whose name makes it a folder or not; Umask is the
// process's file mode creation mask.
//
// Systems that keep a Unix mode in the high 16 bits (Unix, VMS, Atari ST,
// QDOS, Acorn, BeOS, Tandem, THEOS, AtheOS), when those bits are not all
// zero: the mode's permission bits without set-user-ID, set-group-ID and
// sticky, and its type, a link or not; a folder's name still decides that
// the entry is a folder. Umask does not apply: the archive says what the
// mode was.
//
// Every other system (MS-DOS, OS/2, NTFS, VFAT, Macintosh, OS X and the
// rest), and an entry without a central record: 0666 for a file, 0777 for
// a folder, without every write bit when the DOS read-only attribute (bit
// 0) is set, under Umask.
struct TKindAndMode {
    TEntryKind Kind;
    uint32_t Mode;
};
TKindAndMode KindAndModeOf(const TCentralRecord* Central, bool Folder, uint32_t Umask);

// The modification time of an extended timestamp field (id 0x5455) in
// Extra, an extra field as stored: its flags byte, then, when flag bit 0 is
// set, the time as an unsigned 32-bit count of seconds since 1970 UTC. The
// local and the central copies both start so (the central one holds no
// other time). None when Extra has no such field or it holds no time.
std::optional<int64_t> ExtendedModTime(const std::string& Extra);

}  // namespace tqzip
