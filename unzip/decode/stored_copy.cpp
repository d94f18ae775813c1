#include "unzip/decode/stored_copy.h"

#include <algorithm>
#include <cstring>

#include "platform/error.h"
#include "unzip/decode/crc32.h"

namespace tqzip {

namespace {

// The size of one block of CopyStoredBlocks.
constexpr int32_t StoredBlockSize = 256 * 1024;

// The rest of a long entry whose data begin at the archive data's position
// (the input buffer is used up), in large blocks read past the buffer
// straight to the output target, with no copy through the buffers: the
// output buffer is written first, then each block is added to the CRC
// (unless the target takes it) and written. The bytes, the counts and the
// CRC are those of the byte-by-byte road; where the archive ends early, the
// read past the buffer marks the end as a refill would. The input buffer
// stays used up, so the next read refills it from where the data ended.
// False, with nothing done, when the block cannot be had.
bool CopyStoredBlocks(TEntrySource& source, TEntrySink& sink) {
    platform::HeapArray<uint8_t> block;
    try {
        block = platform::AllocArray<uint8_t>(StoredBlockSize);
    } catch (const platform::EOutOfMemory&) {
        return false;
    }
    FlushOutput(sink);
    while (source.CompressedLeft > 0) {
        const int32_t wanted = static_cast<int32_t>(std::min<int64_t>(source.CompressedLeft, StoredBlockSize));
        const int32_t got = source.Input->ReadPast(block.get(), wanted);
        if (!sink.CrcInTarget)
            sink.RunningCrc = CrcUpdateBlock(sink.RunningCrc, block.get(), static_cast<std::size_t>(got));
        sink.Target->Write(block.get(), got);
        source.CompressedLeft -= got;
        sink.BytesOut += got;
        if (got < wanted) break;
    }
    return true;
}

}  // namespace

// Runs of bytes that lie in the input buffer are moved at once when no
// event waits for each byte, and so are long stretches beyond it; the rest
// (a refill, the events) goes byte by byte. The copy ends where the
// archive's data end: a cut entry gives what it holds, nothing more.
TDecodeEnd CopyStored(TEntrySource& Source, TEntrySink& Sink) {
    TByteRefill& in = *Source.Input;
    const bool events = Source.Progress != nullptr;
    while (Source.CompressedLeft > 0 && !in.EndOfArchive) {
        if (in.Next == in.End && !events && Source.CompressedLeft >= InBufferSize &&
            CopyStoredBlocks(Source, Sink))
            continue;
        const int32_t inBuffer = static_cast<int32_t>(in.End - in.Next);
        const int32_t room = OutBufferSize - Sink.OutPos;
        const int32_t run = static_cast<int32_t>(std::min<int64_t>({Source.CompressedLeft, inBuffer, room}));
        if (run > 1 && !events) {
            std::memcpy(Sink.OutBuffer.get() + Sink.OutPos, in.Next, static_cast<std::size_t>(run));
            in.Next += run;
            Source.CompressedLeft -= run;
            CountOutputRun(Sink, static_cast<uint16_t>(run));
        } else {
            const int32_t b = ReadCompressedByte(Source);
            if (b < 0) break;
            OutputByte(Sink, static_cast<uint8_t>(b));
        }
    }
    // Bytes left over mean that the archive ended first; so does a last
    // byte that the archive did not hold, which is counted off as read.
    return Source.ArchiveEnded || Source.CompressedLeft > 0 ? TDecodeEnd::DataEnded : TDecodeEnd::Completed;
}

}  // namespace tqzip
