#include "unzip/decode/sliding_window.h"

#include <algorithm>
#include <cstring>

namespace tqzip {

void AllocWindow(TSlidingWindow& Window, uint16_t Size) {
    Window.Size = Size;
    Window.Bytes = platform::AllocArray<uint8_t>(Size);
}

void ClearWindow(TSlidingWindow& Window) {
    std::fill_n(Window.Bytes.get(), Window.Size, uint8_t{0});
    Window.Pos = 0;
}

void CopyFromWindow(TEntrySink& Sink, TSlidingWindow& Window, uint32_t Back, uint32_t Length) {
    const uint32_t size = Window.Size;
    uint32_t source = (Window.Pos + size - Back % size) % size;
    while (Length > 0) {
        // A run that wraps neither range nor fills the output buffer, and
        // that starts no later than Back bytes before its end: each byte it
        // reads was written before the run began, or is read before the run
        // overwrites it (source ahead of the destination), as byte by byte.
        const uint32_t run = std::min({Length, Back, size - source, size - Window.Pos,
                                       static_cast<uint32_t>(OutBufferSize - Sink.OutPos)});
        uint8_t* destination = Window.Bytes.get() + Window.Pos;
        std::memmove(destination, Window.Bytes.get() + source, run);
        std::memcpy(Sink.OutBuffer.get() + Sink.OutPos, destination, run);
        CountOutputRun(Sink, static_cast<uint16_t>(run));
        Window.Pos = static_cast<uint16_t>((Window.Pos + run) % size);
        source = (source + run) % size;
        Length -= run;
    }
}

}  // namespace tqzip
