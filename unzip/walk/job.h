// The state of one walk over an archive: what its caller asked for, the
// archive input, the current entry, and where its output goes.
#pragma once

#include <optional>
#include <string>

#include "unzip/decode/decode_entry.h"
#include "unzip/decode/entry_sink.h"
#include "unzip/decode/entry_source.h"
#include "unzip/messages/messages.h"
#include "unzip/walk/entry_selector.h"
#include "unzip/walk/extract_options.h"
#include "unzip/walk/naming.h"
#include "unzip/walk/output_place.h"
#include "unzip/zip/archive_input.h"
#include "unzip/zip/central_record.h"
#include "unzip/zip/local_record.h"

namespace tqzip {

class TEntryPipeline;

// What the walk does with the entry read last, decided once from its
// record, its selection and its name.
enum class TEntryAction {
    PassOver,    // not selected, or its end cannot be found: its data are passed over
    Refuse,      // its name is refused: reported, and its data passed over
    MakeFolder,  // a folder entry: made, nothing decoded
    Decode,      // decoded into the output place
};

// The entry read last.
struct TWalkEntry {
    TLocalRecord Record;          // its local record
    const TCentralRecord* Central = nullptr;  // its central record, when the walk goes by the central directory
    std::string HeaderDifferences;            // the fields where its local header disagrees with Central, if any
    std::string ShownName;        // the name it is selected and shown by (see TNaming)
    bool Selected = false;        // taken by the selector
    TEntryOutput Output;          // where its output goes and what its messages call it
    TEntryAction Action = TEntryAction::PassOver;
};

struct TUnzipJob {
    // What the caller asked for.
    std::string ArchiveName;                // how messages name the archive
    std::string DestDir;                    // prefix of every output path: empty or ending in a separator
    TExtractOptions Options;                // what the walk may do beyond the component's own behaviour
    TEntrySelector* Selector = nullptr;     // which entries are taken; set by the caller, not owned
    const TNaming* Naming = nullptr;        // how entries are named; set by the caller, not owned

    // Where the run's messages and events go.
    TReporter Report;                       // every message
    TProgressHandler Progress;              // empty: no events

    // The archive input, running on across entries. Input.Data is the named
    // archive file unless the caller gave other data.
    std::optional<TArchiveFile> ArchiveFile;
    TArchiveInput Input;

    TWalkEntry Entry;                       // the entry read last
    TEntrySource Source;                    // its compressed data
    TEntrySink Output;                      // its output; the output buffer lives for the run

    // Where extracted entries go: files, unless the caller chose otherwise.
    TFilePlace Files;
    TOutputPlace* Place = &Files;

    // The workers that decode entries while the walk goes on, while the
    // walk has them (TExtractOptions::Workers); not owned.
    TEntryPipeline* Pipeline = nullptr;
};

// Reads the archive's local records one after another, extracting the
// selected entries and passing over the others. Assumes the buffers are
// obtained, Input.Data, Selector and Naming are set.
void WalkArchive(TUnzipJob& job);
// The same walk for a listing: every entry's data passed over, nothing
// decoded but a deflated entry whose sizes follow its data (whose end only
// decoding finds), no output place opened. The entries reach the caller
// through the options' handlers; a selected entry is one to list.
void ListArchive(TUnzipJob& job);
void OpenArchive(TUnzipJob& job);
void CloseArchive(TUnzipJob& job);
// Reads the next local record and decides what to do with its entry; false
// at the central directory or the end of the data.
bool ReadLocalHeader(TUnzipJob& job);
void ExtractEntry(TUnzipJob& job);
// Decodes the entry read last, standing at its data, into Target, which is
// open for it, and checks its CRC-32; the output is not closed.
void DecodeOpenedEntry(TUnzipJob& job, TEntryDecoder& decoder, TOutputTarget& target);
// Moves the input past the current entry without extracting it.
void PassOver(TUnzipJob& job);

}  // namespace tqzip
