// The state of one extraction run: the request, the archive input, the
// current entry, and where its output goes.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "archive_input.h"
#include "entry_sink.h"
#include "entry_source.h"
#include "extract_options.h"
#include "format.h"
#include "messages.h"
#include "output_place.h"

namespace tqzip {

class TUnZip;

// The most file specifications a command may hold; later ones are dropped.
constexpr int MaxFileSpecs = 20;

struct TUnzipJob {
    // The request, set by ParseCommand.
    std::string ArchiveName;                // token 1 in upper case, ".ZIP" added when it has no dot
    std::string DestDir;                    // prefix of every output path: empty or ending in "\"
    std::array<std::string, MaxFileSpecs + 1> FileSpecs;  // 1-based; trimmed, without a trailing "\"
    uint16_t FileSpecCount = 0;             // FileSpecs in use, 1 to 20 once parsed

    // What the run may do beyond the component's own behaviour.
    TExtractOptions Options;

    // Where the run's messages and events go.
    TReporter Report;                       // every message
    TProgressHandler Progress;              // empty: no events

    // The archive input, running on across entries. Input.Data is the named
    // archive file unless the caller gave other data.
    std::optional<TArchiveFile> ArchiveFile;
    TArchiveInput Input;

    // The current entry.
    TLocalHeader Header{};                  // its local header
    std::string EntryName;                  // its name as stored, at most MaxNameLength bytes
    std::string ShownName;                  // its name as selected and shown: see Options.ConvertNames
    std::string ExtraField;                 // its extra field, at most MaxNameLength bytes
    TEntrySource Source;                    // its compressed data
    TEntrySink Output;                      // its output; the output buffer lives for the run

    // Where extracted entries go: files, unless the caller chose otherwise.
    TFilePlace Files;
    TOutputPlace* Place = &Files;
};

// The steps of a run, each on the job of the running call.
bool ParseCommand(TUnzipJob& job, const std::string& Command);
bool AllocBuffers(TUnzipJob& job);
void FreeBuffers(TUnzipJob& job);
// Reads the archive's local records one after another, extracting the
// selected entries and skipping the others. Assumes the buffers are obtained
// and Input.Data is set.
void WalkArchive(TUnzipJob& job);
void OpenArchive(TUnzipJob& job);
void CloseArchive(TUnzipJob& job);
// Reads the next local header and the entry's name; false at the central
// directory or the end of the data.
bool ReadLocalHeader(TUnzipJob& job);
void SkipCompressed(TUnzipJob& job, int32_t n);
// The entry read last is selected: by the member patterns when the options
// give them, by the file specifications otherwise.
bool EntrySelected(const TUnzipJob& job);
// Calls Handler, when one is set, with the entry read last.
void NoteEntry(const TUnzipJob& job, const TEntryHandler& Handler, bool Selected);
void ExtractEntry(TUnzipJob& job);
// Moves the input past the current entry without extracting it.
void PassOver(TUnzipJob& job);
// Where the current entry's output goes: DestDir + EntryName.
std::string OutputPath(const TUnzipJob& job);

}  // namespace tqzip
