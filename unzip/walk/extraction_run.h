// One run of the extraction core driven directly, without the component's
// command: the archive file, the destination, where the entries go and the
// options are given as they are, and nothing is parsed or looked up.
#pragma once

#include <string>

#include "unzip/decode/entry_source.h"
#include "unzip/messages/messages.h"
#include "unzip/walk/entry_selector.h"
#include "unzip/walk/extract_options.h"
#include "unzip/walk/naming.h"
#include "unzip/walk/output_place.h"

namespace tqzip {

struct TExtractRequest {
    std::string ArchivePath;           // the archive file, opened as named
    std::string ArchiveName;           // how messages name the archive
    std::string DestDir;               // prefix of every output path: empty or ending in "/"
    TOutputPlace* Place = nullptr;     // where the selected entries go (extraction only)
    TExtractOptions Options;
    TEntrySelector* Selector = nullptr;  // which entries are taken
    const TNaming* Naming = nullptr;     // how entries are named
    TReporter Report;                  // every message
    TProgressHandler Progress;         // empty: no events, and the bulk road is free to run
};

// Walks the archive, extracting the selected entries into Request.Place.
// A failure that ends the run (reading the archive, writing an output, no
// memory for the buffers) throws, as in the component's run; everything else
// is reported and the walk goes on.
void RunExtraction(const TExtractRequest& Request);

// Walks the archive's headers for a listing (ListArchive, job.h); the
// entries reach the caller through the options' handlers.
void RunListing(const TExtractRequest& Request);

}  // namespace tqzip
