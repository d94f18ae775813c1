// What an extraction may do beyond the component's own behaviour, for
// callers that drive the job directly (the command line). Every option is
// off by default, so a run with default options reads and writes exactly
// what the component does; how entries are named and selected is the job's
// naming and selector.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

#include "unzip/zip/central_directory.h"
#include "unzip/zip/format.h"

namespace tqzip {

// One entry the walk has read, as the entry handlers see it.
struct TWalkedEntry {
    const TLocalHeader& Header;
    const std::string& Name;  // as shown (see TNaming)
    bool Selected;            // extracted (or listed), rather than passed over
    bool Folder;              // a folder entry: made, nothing decoded
    const TCentralRecord* Central = nullptr;  // its central record, when the walk goes by the directory
};

using TEntryHandler = std::function<void(const TWalkedEntry&)>;

struct TExtractOptions {
    // Archives that later tools updated: deflated entries (method 8) are
    // decoded through zlib, data descriptors after the data (flag bit 3)
    // are read and checked, and encrypted entries and the other later
    // methods are refused with a message that says so, instead of being
    // taken as unknown methods or decoded as garbage.
    bool LaterMethods = false;

    // The archive read through its central directory, as tools since the
    // PKZIP 2 era read it: the entries in the directory's order, each with
    // its central record's name, method, sizes and CRC-32 and its data found
    // through the offset of its local header, moved by any bytes before the
    // archive (ExtraBytes); a directory of no entries is reported
    // (EmptyArchive). A listing reads the directory alone. Entries
    // whose data overlap another's end the walk (OverlappedEntry). Without a
    // usable directory (NoCentralDirectory) the local headers are walked.
    // Needs LaterMethods.
    bool CentralDirectory = false;
    // Called once the central directory is read, before its first entry.
    std::function<void(const TCentralDirectory&)> DirectoryRead;

    // Modes, times and links as a Unix system keeps them (entry_attributes.h):
    // each entry's kind, permission bits and modification time are read from
    // its central record and extra fields and handed to the output place,
    // which gives them to what it makes; a link entry's data are its target.
    // Off, every file gets the DOS date-time of its header and the mode the
    // system gives a new file.
    bool RestoreAttributes = false;
    // With RestoreAttributes: the process's file mode creation mask, under
    // which the modes of entries from DOS-like systems are made.
    uint32_t Umask = 0;

    // Entries decoded on this many threads at once (the command line's
    // --jobs), when the walk goes by the central directory and reads an
    // archive file: the walk's thread reads each entry's header, opens its
    // output in the directory's order and hands the decoding and the closing
    // to a worker, each with its own input, buffers and tables, at most
    // Workers entries at a time. The reporter, the entry handlers below and
    // the progress handler are still called on the walk's thread, in the
    // directory's order and with the same messages as on one thread; the
    // progress handler is called once an entry is reported, with how far
    // the whole archive has come. An entry whose output may ask a question
    // (TOutputPlace::OpensInOrder), or whose path an entry still being
    // decoded has, waits for every entry before it. A large entry with
    // little after it is written, and its CRC-32 taken, on a thread of its
    // own while a worker decodes it. 0 or 1: one entry after another on the
    // walk's thread.
    unsigned Workers = 0;

    // A flag that ends the run once it is set, by another thread or a
    // signal handler (cancellation.h). The walk looks at it before each
    // entry, and every entry's output, on the walk's thread and the
    // workers', before each buffer it writes. The entry it cuts short has
    // its output removed where it is a file, the message Interrupted names
    // it (or, between entries, says only that the run is cancelled), and
    // ERunCancelled is thrown, as a failure that ends the run is; with
    // Workers the entries before it are passed on first, and those after
    // it removed.
    const std::atomic<bool>* Cancel = nullptr;

    // Called for every entry read, selected or not, on the walk's thread as
    // soon as its selection is settled and before anything of it is done,
    // also when Workers hold back the handlers below; then EntryStarted.
    TEntryHandler EntryRead;
    // Called for every entry read, selected or not: once its header is read
    // and its selection settled, and once it has been handled. Messages
    // reported between the two are the entry's; those reported before the
    // first are its header's.
    TEntryHandler EntryStarted;
    TEntryHandler EntryDone;
};

}  // namespace tqzip
