// Stored entries (method 0): exactly CompressedSize bytes are copied,
// whatever UncompressedSize says.
#pragma once

#include "entry_sink.h"
#include "entry_source.h"

namespace tqzip {

// Copies the rest of the entry's compressed data to the output. Past the
// end of the archive's data every byte reads as -1, so the rest of the
// entry is 0xFF.
void CopyStored(TEntrySource& Source, TEntrySink& Sink);

}  // namespace tqzip
