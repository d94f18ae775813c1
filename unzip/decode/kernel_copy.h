// A stored entry's long run of bytes copied from the archive file to the
// output file by the kernel (copy_file_range), with no copy through user
// space; the CRC-32 is computed over the archive's pages mapped into memory.
#pragma once

#include "unzip/decode/entry_sink.h"
#include "unzip/decode/entry_source.h"

namespace tqzip {

// Copies the rest of the entry standing at Source (whose input buffer is
// used up) into Sink's target, as CopyStored's blocks would: the output
// buffer is written first, the counts and the CRC register follow the
// bytes, and where the archive ends early the input is marked ended. Where
// the kernel cannot copy between the two files (another file system, a
// kind of file it does not copy), the mapped bytes are written through the
// target. False, with nothing done, when either side is not a file or the
// archive cannot be mapped.
bool CopyStoredInKernel(TEntrySource& Source, TEntrySink& Sink);

}  // namespace tqzip
