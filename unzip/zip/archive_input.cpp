#include "unzip/zip/archive_input.h"

#include "platform/file.h"
#include "unzip/zip/format.h"

namespace tqzip {

void FillInput(TArchiveInput& input) {
    const int32_t count = input.Data->Read(input.InBuffer.get(), InBufferSize);
    if (count == 0) input.EndOfArchive = true;
    input.Next = input.InBuffer.get();
    input.End = input.Next + count;
}

void TArchiveInput::Refill() { FillInput(*this); }

int32_t TArchiveInput::ReadPast(uint8_t* Destination, int32_t Count) {
    const int32_t got = Data->Read(Destination, Count);
    if (got < Count) EndOfArchive = true;
    return got;
}

int32_t NextArchiveByte(TArchiveInput& input) { return NextByte(input); }

void ReadArchiveBytes(TArchiveInput& input, uint8_t* destination, uint16_t n) {
    for (uint16_t k = 0; k < n; ++k) destination[k] = static_cast<uint8_t>(NextArchiveByte(input));
}

std::string ReadArchiveText(TArchiveInput& input, uint16_t n) {
    std::string text;
    for (uint32_t k = 1; k <= n; ++k) {
        const int32_t b = NextArchiveByte(input);
        if (k <= MaxNameLength) text += static_cast<char>(b & 0xFF);
    }
    return text;
}

bool SkipArchiveBytes(TArchiveInput& input, int64_t n) {
    if (n < 0) {
        input.EndOfArchive = true;
        return false;
    }
    // A move that leaves the buffer used up goes by the seek too, which
    // refills it at once.
    const int64_t held = input.End - input.Next;
    if (n < held) {
        input.Next += n;
        return false;
    }
    // The data stand just after the bytes held in the buffer.
    const int64_t position = input.Data->Position();
    input.Data->Seek(position - held + n);
    FillInput(input);
    return true;
}

bool SeekArchive(TArchiveInput& input, int64_t position) {
    input.Data->Seek(position);
    if (platform::IOResult() != 0) {
        input.EndOfArchive = true;
        return false;
    }
    input.EndOfArchive = false;
    FillInput(input);
    return true;
}

}  // namespace tqzip
