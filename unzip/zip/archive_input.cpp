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
    // Taken a buffer's run at a time: a damaged header may give a name and
    // an extra field of 65535 bytes each, most of which is passed over.
    const std::size_t kept = std::min<std::size_t>(n, MaxNameLength);
    std::string text;
    text.reserve(kept);
    std::size_t left = n;
    while (left > 0 && !input.EndOfArchive) {
        if (input.Next == input.End) {
            input.Refill();
            continue;
        }
        const std::size_t run = std::min<std::size_t>(left, static_cast<std::size_t>(input.End - input.Next));
        text.append(reinterpret_cast<const char*>(input.Next), std::min(run, kept - text.size()));
        input.Next += run;
        left -= run;
    }
    // Bytes past the end of the data read as 0xFF, as NextArchiveByte's -1.
    text.resize(kept, '\xFF');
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
    // With Data at 1000, 200 bytes held and N = 500, the next unread byte is 800 and the target
    // 1300.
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
    // Cleared before the refill, which only sets the flag, when it gets nothing.
    input.EndOfArchive = false;
    FillInput(input);
    return true;
}

}  // namespace tqzip
