// The words and figures of a listing: how it names an entry's method, and
// how much the entry's data were compressed. The walk of a listing is
// ListArchive (job.h).
#pragma once

#include <string>

#include "unzip/zip/format.h"

namespace tqzip {

// A short label of the entry's method: "Stored", "Shrunk", "Reduce:1" to
// "Reduce:4" (the compression factor), "Implode:4K2T" and the like (the
// window, 4K or 8K, and the number of trees, 2 or 3), "Deflate", "BZip2",
// "LZMA", "Zstd", "XZ", or "Unk:NNN" for any other method number.
std::string MethodLabel(const TLocalHeader& Header);

// How much smaller the data is stored than it is, in tenths of a percent:
// 1000 * (1 - compressed / uncompressed), rounded; 0 for empty data. A
// stored size larger than the data gives a negative value.
int CompressionPermille(uint64_t Uncompressed, uint64_t Compressed);

}  // namespace tqzip
