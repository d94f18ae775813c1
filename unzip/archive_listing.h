// A listing of an archive: the walk over its local headers with every
// entry's data passed over, nothing decoded, and the words that name an
// entry's method in a listing.
#pragma once

#include <string>

#include "format.h"
#include "job.h"

namespace tqzip {

// Reads the archive's local headers one after another, passing over each
// entry's data as the walk passes over an entry it does not extract, and
// calls the options' entry handlers for every entry (a selected entry is
// one to list). Header messages are reported as the walk reports them; no
// output place is opened, and nothing is decoded but a deflated entry whose
// sizes follow its data (with LaterMethods), whose end only decoding finds.
// Assumes the buffers are obtained and Input.Data is set.
void ListArchive(TUnzipJob& job);

// A short label of the entry's method: "Stored", "Shrunk", "Reduce:1" to
// "Reduce:4" (the compression factor), "Implode:4K2T" and the like (the
// window, 4K or 8K, and the number of trees, 2 or 3), "Deflate", or
// "Unk:NNN" for any other method number.
std::string MethodLabel(const TLocalHeader& Header);

// How much smaller the data is stored than it is, in tenths of a percent:
// 1000 * (1 - compressed / uncompressed), rounded; 0 for empty data. A
// stored size larger than the data gives a negative value.
int CompressionPermille(uint32_t Uncompressed, uint32_t Compressed);

}  // namespace tqzip
