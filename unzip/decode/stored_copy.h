// Stored entries (method 0): exactly CompressedSize bytes are copied,
// whatever UncompressedSize says.
#pragma once

#include "unzip/decode/decode_end.h"
#include "unzip/decode/entry_sink.h"
#include "unzip/decode/entry_source.h"

namespace tqzip {

// Copies the rest of the entry's compressed data to the output, up to the
// end of the archive's data: Completed when all of it was there, DataEnded
// when the archive ended first.
TDecodeEnd CopyStored(TEntrySource& Source, TEntrySink& Sink);

}  // namespace tqzip
