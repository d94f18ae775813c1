// Shared by the fuzz targets: runs fuzz input through the whole extractor
// inside a private temporary folder, with every message recorded.
#pragma once

#include <cstddef>
#include <cstdint>

namespace fuzzing {

// Makes a private temporary folder the current folder, once per process.
void EnterScratchFolder();

// An archive of one entry "E.BIN" whose compressed data are Data, with
// Method and Flags, extracted in the scratch folder. The entry's
// UncompressedSize comes from the first two bytes of Data (so the decoders'
// end tests are exercised), and the rest is the compressed data.
void ExtractOneEntry(const uint8_t* data, std::size_t size, uint16_t method, uint16_t flags);

// The bytes as a whole archive "F.ZIP", extracted in the scratch folder.
void ExtractArchive(const uint8_t* data, std::size_t size);

}  // namespace fuzzing
