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
// The next byte of the current entry's compressed data (0..255), or -1 when
// it is used up. Fires OnProgress.
int32_t ReadCompressedByte(TUnzipJob& job);

// Entry output.
void ExtractEntry(TUnzipJob& job);
bool CreateOutput(TUnzipJob& job);
void DecodeEntry(TUnzipJob& job);
void OutputByte(TUnzipJob& job, uint8_t B);
void FlushOutput(TUnzipJob& job);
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
