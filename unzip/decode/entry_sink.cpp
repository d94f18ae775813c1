#include "unzip/decode/entry_sink.h"

#include <algorithm>
#include <cstring>

#include "unzip/decode/crc32.h"

namespace tqzip {

void StartEntryOutput(TEntrySink& Sink, TOutputTarget& Target) {
    Sink.Target = &Target;
    Sink.OutPos = 1;
    Sink.CrcPos = 1;
    Sink.RunningCrc = 0xFFFFFFFF;
    Sink.BytesOut = 0;
}

void SettleCrc(TEntrySink& Sink) {
    Sink.RunningCrc = CrcUpdateBlock(Sink.RunningCrc, Sink.OutBuffer.get() + Sink.CrcPos - 1,
                                     static_cast<std::size_t>(Sink.OutPos - Sink.CrcPos));
    Sink.CrcPos = Sink.OutPos;
}

void FlushOutput(TEntrySink& Sink) {
    if (Sink.OutPos <= 1) return;
    SettleCrc(Sink);
    Sink.Target->Write(Sink.OutBuffer.get(), Sink.OutPos - 1);
    Sink.OutPos = 1;
    Sink.CrcPos = 1;
}

void CountOutputRun(TEntrySink& Sink, uint16_t Count) {
    Sink.OutPos = static_cast<uint16_t>(Sink.OutPos + Count);
    Sink.BytesOut = static_cast<int32_t>(static_cast<uint32_t>(Sink.BytesOut) + Count);
    if (Sink.OutPos > OutBufferSize) FlushOutput(Sink);
}

void AllocWindow(TEntrySink& Sink, uint16_t Size) {
    Sink.WindowSize = Size;
    Sink.Window = platform::AllocArray<uint8_t>(Size);
}

void ReleaseWindow(TEntrySink& Sink) noexcept { Sink.Window.reset(); }

void ClearWindow(TEntrySink& Sink) {
    std::fill_n(Sink.Window.get(), Sink.WindowSize, uint8_t{0});
    Sink.WindowPos = 0;
}

void CopyFromWindow(TEntrySink& Sink, uint32_t Back, uint32_t Length) {
    const uint32_t size = Sink.WindowSize;
    uint32_t source = (Sink.WindowPos + size - Back % size) % size;
    while (Length > 0) {
        // A run that wraps neither range nor fills the output buffer, and
        // that starts no later than Back bytes before its end: each byte it
        // reads was written before the run began, or is read before the run
        // overwrites it (source ahead of the destination), as byte by byte.
        const uint32_t run = std::min({Length, Back, size - source, size - Sink.WindowPos,
                                       static_cast<uint32_t>(OutBufferSize - Sink.OutPos + 1)});
        uint8_t* destination = Sink.Window.get() + Sink.WindowPos;
        std::memmove(destination, Sink.Window.get() + source, run);
        std::memcpy(Sink.OutBuffer.get() + Sink.OutPos - 1, destination, run);
        CountOutputRun(Sink, static_cast<uint16_t>(run));
        Sink.WindowPos = static_cast<uint16_t>((Sink.WindowPos + run) % size);
        source = (source + run) % size;
        Length -= run;
    }
}

}  // namespace tqzip
