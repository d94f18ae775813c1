// The sliding window of the decoders that copy earlier output (unreducing
// and exploding): a ring of the last Size output bytes, held in the
// decoder's tables. Bytes go through it on their way to the entry's sink.
#pragma once

#include <cstdint>

#include "platform/memory.h"
#include "unzip/decode/entry_sink.h"

namespace tqzip {

struct TSlidingWindow {
    platform::HeapArray<uint8_t> Bytes;  // Size bytes
    uint16_t Size = 0;                   // 4096 or 8192: a power of two
    uint16_t Pos = 0;                    // where the next output byte is stored
};

// Obtains a window of Size bytes (its contents are set by ClearWindow).
// Throws platform::EOutOfMemory.
void AllocWindow(TSlidingWindow& Window, uint16_t Size);
// Zeroes the window and its position: a copy that reaches back before the
// entry's first byte yields zeros.
void ClearWindow(TSlidingWindow& Window);
// Outputs B to Sink and keeps it in the window.
inline void OutputWindowByte(TEntrySink& Sink, TSlidingWindow& Window, uint8_t B) {
    OutputByte(Sink, B);
    Window.Bytes[Window.Pos] = B;
    if (++Window.Pos == Window.Size) Window.Pos = 0;
}
// OutputWindowByte of Length bytes, each taken Back bytes behind the next
// position (1 to Size): a copy that overlaps its own output repeats the
// latest bytes.
void CopyFromWindow(TEntrySink& Sink, TSlidingWindow& Window, uint32_t Back, uint32_t Length);

}  // namespace tqzip
