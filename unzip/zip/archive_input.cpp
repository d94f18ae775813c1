#include "unzip/zip/archive_input.h"

#include "unzip/zip/format.h"

namespace tqzip {

void FillInput(TArchiveInput& input) {
    input.InCount = input.Data->Read(input.InBuffer.get(), InBufferSize);
    if (input.InCount == 0) input.EndOfArchive = true;
    input.InPos = 1;
}

int32_t NextArchiveByte(TArchiveInput& input) {
    // Once the end is met every byte reads as -1, even when a later refill
    // would get bytes again; so no refill is tried then. This spares a read
    // call per byte when a damaged header sends the walk far past the end.
    if (input.EndOfArchive) return -1;
    if (input.InPos > input.InCount) FillInput(input);
    if (input.EndOfArchive) return -1;
    return input.InBuffer[input.InPos++ - 1];
}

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

bool SkipArchiveBytes(TArchiveInput& input, int32_t n) {
    if (n < 0) {
        input.EndOfArchive = true;
        return false;
    }
    // 64-bit sums: a count near 2^31 must not wrap into the in-buffer branch.
    if (static_cast<int64_t>(input.InPos) + n <= input.InCount) {
        input.InPos = static_cast<uint16_t>(input.InPos + n);
        return false;
    }
    // The data stand just after the bytes held in the buffer.
    const int64_t position = input.Data->Position();
    input.Data->Seek(position - input.InCount + (input.InPos - 1) + n);
    FillInput(input);
    return true;
}

}  // namespace tqzip
