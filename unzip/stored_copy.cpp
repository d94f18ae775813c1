// Stored entries: exactly CompressedSize bytes are copied, whatever
// UncompressedSize says.
#include <algorithm>
#include <cstring>

#include "crc32.h"
#include "error.h"
#include "extraction.h"

namespace {

// The size of one block of CopyStoredBlocks.
constexpr int32_t StoredBlockSize = 256 * 1024;

// The rest of a long entry whose data begin at the archive file's position
// (the input buffer is used up), in large blocks straight from the archive
// to the output file, with no copy through the buffers: the output buffer
// is written first, then each block is added to the CRC and written. The
// bytes, the counts and the CRC are those of the byte-by-byte road; where
// the archive ends early, the end is marked as a refill would mark it and
// the caller fills in the rest. The input buffer stays used up, so the next
// read refills it from where the data ended. False, with nothing done, when
// the block cannot be had.
bool CopyStoredBlocks(TUnzipJob& job) {
    platform::HeapArray<uint8_t> block;
    try {
        block = platform::AllocArray<uint8_t>(StoredBlockSize);
    } catch (const platform::EOutOfMemory&) {
        return false;
    }
    FlushOutput(job);
    while (job.CompressedLeft > 0) {
        const int32_t wanted = std::min(job.CompressedLeft, StoredBlockSize);
        const int32_t got = job.ArchiveFile.Read(block.get(), wanted);
        job.RunningCrc = CrcUpdateBlock(job.RunningCrc, block.get(), static_cast<std::size_t>(got));
        job.OutFile.Write(block.get(), got);
        job.CompressedLeft -= got;
        job.BytesOut = static_cast<int32_t>(static_cast<uint32_t>(job.BytesOut) + static_cast<uint32_t>(got));
        if (got < wanted) {
            job.EndOfArchive = true;
            break;
        }
    }
    return true;
}

}  // namespace

// Runs of bytes that lie in the input buffer are moved at once when no
// OnProgress handler waits for each byte, and so are long stretches beyond
// it; the rest (a refill, the end of the data, the events) goes byte by
// byte.
void CopyStored(TUnzipJob& job) {
    while (job.CompressedLeft > 0) {
        if (job.InPos > job.InCount && !job.EndOfArchive && !job.Component->OnProgress &&
            job.CompressedLeft >= InBufferSize && CopyStoredBlocks(job))
            continue;
        const int32_t inBuffer = job.EndOfArchive ? 0 : job.InCount - job.InPos + 1;
        const int32_t room = OutBufferSize - job.OutPos + 1;
        const int32_t run = std::min({job.CompressedLeft, inBuffer, room});
        if (job.EndOfArchive && !job.Component->OnProgress) {
            // Past the end of the data every byte reads as -1: the rest of
            // the entry is 0xFF.
            const int32_t fill = std::min(job.CompressedLeft, room);
            std::memset(job.OutBuffer.get() + job.OutPos - 1, 0xFF, static_cast<std::size_t>(fill));
            job.CompressedLeft -= fill;
            CountOutputRun(job, static_cast<uint16_t>(fill));
        } else if (run > 1 && !job.Component->OnProgress) {
            std::memcpy(job.OutBuffer.get() + job.OutPos - 1, job.InBuffer.get() + job.InPos - 1,
                        static_cast<std::size_t>(run));
            job.InPos = static_cast<uint16_t>(job.InPos + run);
            job.CompressedLeft -= run;
            CountOutputRun(job, static_cast<uint16_t>(run));
        } else {
            OutputByte(job, static_cast<uint8_t>(ReadCompressedByte(job)));
        }
    }
}
