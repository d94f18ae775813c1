// The operations of one extraction run. Each acts on the job of the running
// Unzip call.
#pragma once

#include <string>

#include "job.h"

// Command and walk.
bool ParseCommand(TUnzipJob& job, const std::string& Command);
bool AllocBuffers(TUnzipJob& job);
void FreeBuffers(TUnzipJob& job);
void WalkArchive(TUnzipJob& job);
// The one road of every message: OnError, or a warning box.
void ReportError(TUnzipJob& job, const std::string& Msg);

// Archive input.
void OpenArchive(TUnzipJob& job);
void CloseArchive(TUnzipJob& job);
void FillInput(TUnzipJob& job);
int32_t NextArchiveByte(TUnzipJob& job);
void ReadArchiveBytes(TUnzipJob& job, uint8_t* destination, uint16_t n);
std::string ReadArchiveText(TUnzipJob& job, uint16_t n);
bool ReadLocalHeader(TUnzipJob& job);
void SkipCompressed(TUnzipJob& job, int32_t n);
// ReadCompressedByte for every case but the plainest: the input buffer used
// up, the archive's data ended, an OnProgress handler to fire.
int32_t ReadCompressedByteWithEvents(TUnzipJob& job);

// Entry output.
void ExtractEntry(TUnzipJob& job);
bool CreateOutput(TUnzipJob& job);
void DecodeEntry(TUnzipJob& job);
// Copies a stored entry's data to the output.
void CopyStored(TUnzipJob& job);
void FlushOutput(TUnzipJob& job);
// Counts Count bytes that were placed in OutBuffer at OutPos as output,
// and writes the buffer once it is full (Count fits the room left).
void CountOutputRun(TUnzipJob& job, uint16_t Count);
// Brings RunningCrc up to date with the bytes output since it was last.
void SettleCrc(TUnzipJob& job);
void CloseOutput(TUnzipJob& job);
std::string HexText(uint32_t V);
// Reports the result of the last file operation; true when it succeeded.
bool CheckIO(TUnzipJob& job);
// Gives up an entry without decoding it: the data is skipped and the CRC
// register set so that no CRC message follows.
void GiveUpEntry(TUnzipJob& job);

// The decoders, one per method family.
void Unshrink(TUnzipJob& job);
void Unreduce(TUnzipJob& job);
void Explode(TUnzipJob& job);

// The two operations that run once per byte are defined here, so that the
// decoders' loops inline them.

// The next byte of the current entry's compressed data (0..255), or -1 when
// it is used up. Fires OnProgress. A count left of 0 or less reads as used
// up: a forged negative size must not read on through the archive.
inline int32_t ReadCompressedByte(TUnzipJob& job) {
    if (job.CompressedLeft > 0 && job.InPos <= job.InCount && !job.EndOfArchive && !job.Component->OnProgress) {
        --job.CompressedLeft;
        return job.InBuffer[job.InPos++ - 1];
    }
    return ReadCompressedByteWithEvents(job);
}

// Appends one byte to the entry's output. The CRC register is brought up to
// date over whole runs of the buffer (when it is written, and when the
// entry's CRC is checked) rather than byte by byte; the value is the same.
inline void OutputByte(TUnzipJob& job, uint8_t B) {
    job.OutBuffer[job.OutPos - 1] = B;
    ++job.OutPos;
    // Counted with wrap-around: an entry of 2^31 bytes or more lies outside
    // what the reader handles, and must not overflow a signed counter.
    job.BytesOut = static_cast<int32_t>(static_cast<uint32_t>(job.BytesOut) + 1u);
    if (job.OutPos > OutBufferSize) FlushOutput(job);
}
