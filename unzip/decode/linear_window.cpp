#include "unzip/decode/linear_window.h"

#include <algorithm>
#include <cstring>

namespace tqzip {

void AllocLinearWindow(TLinearWindow& Window, uint32_t Size) {
    Window.Size = Size;
    Window.Bytes = platform::AllocArray<uint8_t>(Window.End() + WideCopySlack);
}

void ClearLinearWindow(TLinearWindow& Window) {
    std::fill_n(Window.Bytes.get(), Window.Size, uint8_t{0});
    Window.Pos = Window.Size;
}

void SlideLinearWindow(TLinearWindow& Window) {
    std::memmove(Window.Bytes.get(), Window.Bytes.get() + Window.Pos - Window.Size, Window.Size);
    Window.Pos = Window.Size;
}

void CopyFromLinearWindow(TEntrySink& Sink, TLinearWindow& Window, uint32_t Back, uint32_t Length) {
    while (Length > 0) {
        // A run no longer than Back reads only bytes written before it
        // began, as byte by byte; it also stops where the stretch or the
        // output buffer is full.
        const uint32_t run = std::min({Length, Back, Window.End() - Window.Pos,
                                       static_cast<uint32_t>(OutBufferSize - Sink.OutPos)});
        uint8_t* destination = Window.Bytes.get() + Window.Pos;
        std::memcpy(destination, destination - Back, run);
        std::memcpy(Sink.OutBuffer.get() + Sink.OutPos, destination, run);
        CountOutputRun(Sink, static_cast<uint16_t>(run));
        Window.Pos += run;
        if (Window.Pos == Window.End()) SlideLinearWindow(Window);
        Length -= run;
    }
}

}  // namespace tqzip
