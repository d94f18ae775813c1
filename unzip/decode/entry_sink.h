// The output of one entry: the output buffer with the CRC-32 register over
// it, the count of bytes output, and the sliding window of the decoders that
// copy earlier output (unreducing and exploding). Full buffers go to the
// entry's output target.
#pragma once

#include <cstdint>

#include "platform/memory.h"
#include "unzip/decode/output_target.h"
#include "unzip/zip/format.h"

namespace tqzip {

struct TEntrySink {
    TOutputTarget* Target = nullptr;         // where full buffers go
    platform::HeapArray<uint8_t> OutBuffer;  // OutBufferSize bytes, obtained once per run
    uint16_t OutPos = 1;                     // 1-based place of the next byte in OutBuffer; 1: empty
    uint16_t CrcPos = 1;                     // 1-based place in OutBuffer up to which RunningCrc is settled
    uint32_t RunningCrc = 0;                 // CRC-32 register over the output, not yet complemented
    int32_t BytesOut = 0;                    // bytes output so far, counted with wrap-around

    // The sliding window: a ring of the last WindowSize output bytes, obtained
    // per entry by the decoder that needs it.
    platform::HeapArray<uint8_t> Window;
    uint16_t WindowSize = 0;                 // 4096 or 8192: a power of two
    uint16_t WindowPos = 0;                  // where the next output byte is stored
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
    Sink.OutBuffer[Sink.OutPos - 1] = B;
    ++Sink.OutPos;
    // Counted with wrap-around: an entry of 2^31 bytes or more lies outside
    // what the extractor handles, and must not overflow a signed counter.
    Sink.BytesOut = static_cast<int32_t>(static_cast<uint32_t>(Sink.BytesOut) + 1u);
    if (Sink.OutPos > OutBufferSize) FlushOutput(Sink);
}

// Obtains a window of Size bytes (its contents are set by ClearWindow).
// Throws platform::EOutOfMemory.
void AllocWindow(TEntrySink& Sink, uint16_t Size);
void ReleaseWindow(TEntrySink& Sink) noexcept;
// Zeroes the window and its position: a copy that reaches back before the
// entry's first byte yields zeros.
void ClearWindow(TEntrySink& Sink);
// Outputs B and keeps it in the window.
inline void OutputWindowByte(TEntrySink& Sink, uint8_t B) {
    OutputByte(Sink, B);
    Sink.Window[Sink.WindowPos] = B;
    if (++Sink.WindowPos == Sink.WindowSize) Sink.WindowPos = 0;
}
// OutputWindowByte of Length bytes, each taken Back bytes behind the next
// position (1 to WindowSize): a copy that overlaps its own output repeats
// the latest bytes.
void CopyFromWindow(TEntrySink& Sink, uint32_t Back, uint32_t Length);

}  // namespace tqzip
