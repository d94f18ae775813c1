// The archive read front to back through one input buffer. Its state runs
// on across entries: each entry's compressed data is a stretch of it (see
// entry_source.h).
#pragma once

#include <cstdint>
#include <string>

#include "platform/memory.h"
#include "unzip/zip/archive_data.h"
#include "unzip/zip/byte_refill.h"

namespace tqzip {

// The bytes held are [Next, End) of InBuffer; EndOfArchive is also set when
// the central directory is met.
struct TArchiveInput final : TByteRefill {
    TArchiveData* Data = nullptr;           // where the bytes come from
    platform::HeapArray<uint8_t> InBuffer;  // InBufferSize bytes, obtained once per run

    void Refill() override;
    int32_t ReadPast(uint8_t* Destination, int32_t Count) override;
};

// Refills InBuffer from the data; a refill that gets nothing ends the archive.
void FillInput(TArchiveInput& input);
// The next byte of the archive (0..255), or -1 once its data has ended.
int32_t NextArchiveByte(TArchiveInput& input);
// N bytes; a missing one is stored as 0xFF.
void ReadArchiveBytes(TArchiveInput& input, uint8_t* destination, uint16_t n);
// N bytes consumed; the first MaxNameLength of them as a text.
std::string ReadArchiveText(TArchiveInput& input, uint16_t n);
// Moves the input forward over N bytes: within the buffer without touching
// the data, beyond it by a seek and a refill. True when it seeked, so that
// the caller can look at the seek's result code. A negative count (a size
// with its top bit set) would move the input backwards; it ends the
// archive's usable data instead.
bool SkipArchiveBytes(TArchiveInput& input, int64_t n);
// Moves the input to Position of the data and refills it. False, with the
// archive's data ended, when the data cannot be moved there.
bool SeekArchive(TArchiveInput& input, int64_t position);

}  // namespace tqzip
