// The output of one entry: the output buffer with the CRC-32 register over
// it, and the count of bytes output. Full buffers go to the entry's output
// target.
#pragma once

#include <cstdint>

#include "platform/memory.h"
#include "unzip/decode/output_target.h"
#include "unzip/zip/format.h"

namespace tqzip {

struct TEntrySink {
    TOutputTarget* Target = nullptr;         // where full buffers go
    platform::HeapArray<uint8_t> OutBuffer;  // OutBufferSize bytes, obtained once per run
    uint16_t OutPos = 0;                     // bytes held in OutBuffer: the place of the next one
    uint16_t CrcPos = 0;                     // bytes of OutBuffer that RunningCrc is settled over
    uint32_t RunningCrc = 0;                 // CRC-32 register over the output, not yet complemented
    int64_t BytesOut = 0;                    // bytes output so far
    bool CrcInTarget = false;                // the target takes the CRC (TOutputTarget::TakesCrc); RunningCrc stays
};

// Sets Sink up for an entry whose output goes to Target.
void StartEntryOutput(TEntrySink& Sink, TOutputTarget& Target);

// Writes the bytes held in OutBuffer to the target.
void FlushOutput(TEntrySink& Sink);
// Brings RunningCrc up to date with the bytes output since it was last.
void SettleCrc(TEntrySink& Sink);
// Counts Count bytes that were placed in OutBuffer at OutPos as output, and
// writes the buffer once it is full (Count fits the room left).
void CountOutputRun(TEntrySink& Sink, uint16_t Count);

// Appends one byte to the entry's output. The CRC register is brought up to
// date over whole runs of the buffer (when it is written, and when the
// entry's CRC is checked) rather than byte by byte; the value is the same.
inline void OutputByte(TEntrySink& Sink, uint8_t B) {
    Sink.OutBuffer[Sink.OutPos] = B;
    ++Sink.OutPos;
    ++Sink.BytesOut;
    if (Sink.OutPos >= OutBufferSize) FlushOutput(Sink);
}

}  // namespace tqzip
