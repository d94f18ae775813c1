// A sliding window kept as a straight stretch of the latest output: the
// Size bytes behind the next position always lie just before it, in one
// piece, so a copy never wraps and reads its source where it lies. Bytes
// are appended until the stretch is full; then the latest Size bytes move
// to its front. The decoder that reads it this way is exploding.
#pragma once

#include <cstdint>

#include "platform/memory.h"
#include "unzip/decode/entry_sink.h"

namespace tqzip {

// The bytes appended behind the window's Size before it slides back.
constexpr uint32_t LinearWindowRun = 32768;
// Bytes past the end of the stretch that a copy may overwrite: a wide copy
// stores whole pieces of up to this many bytes, and the last piece can
// reach past the copy's end.
constexpr uint32_t WideCopySlack = 32;

struct TLinearWindow {
    platform::HeapArray<uint8_t> Bytes;  // End() + WideCopySlack bytes
    uint32_t Size = 0;                   // how far a copy reaches back: 4096 or 8192
    uint32_t Pos = 0;                    // where the next output byte is stored: Size to End()

    uint32_t End() const { return Size + LinearWindowRun; }
};

// Obtains a window of Size bytes (its contents are set by ClearLinearWindow).
// Throws platform::EOutOfMemory.
void AllocLinearWindow(TLinearWindow& Window, uint32_t Size);
// Zeroes the window and puts the next position after it: a copy that
// reaches back before the entry's first byte yields zeros.
void ClearLinearWindow(TLinearWindow& Window);
// Moves the latest Size bytes to the front of the stretch.
void SlideLinearWindow(TLinearWindow& Window);

// Outputs B to Sink and keeps it in the window.
inline void OutputLinearWindowByte(TEntrySink& Sink, TLinearWindow& Window, uint8_t B) {
    OutputByte(Sink, B);
    Window.Bytes[Window.Pos] = B;
    if (++Window.Pos == Window.End()) SlideLinearWindow(Window);
}
// OutputLinearWindowByte of Length bytes, each taken Back bytes behind the
// next position (1 to Size): a copy that overlaps its own output repeats
// the latest bytes.
void CopyFromLinearWindow(TEntrySink& Sink, TLinearWindow& Window, uint32_t Back, uint32_t Length);

}  // namespace tqzip
