// Shared by the fuzz targets: runs fuzz input through the extraction core on
// bytes in memory, with no file created or written.
#pragma once

#include <cstddef>
#include <cstdint>

namespace fuzzing {

// Decodes an entry with Method and Flags whose UncompressedSize is the first
// two bytes of Data (little-endian, so that the decoders' end tests are
// exercised) and whose compressed data are the rest: once with an event per
// compressed byte (every item on the plain road) and once without (the bulk
// road takes what it can), each up to 64 KiB of output. Aborts when the two
// runs differ in output, messages or compressed bytes consumed.
void DecodeOnBothRoads(const uint8_t* data, std::size_t size, uint16_t method, uint16_t flags);

// Walks the bytes as a whole archive, every entry decoded and dropped, up to
// a bound on the output of all entries together (see MaxWalkOutput): as the
// component walks it, with the later methods, and through the central
// directory.
void WalkArchive(const uint8_t* data, std::size_t size);

}  // namespace fuzzing
