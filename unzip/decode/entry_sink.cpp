#include "unzip/decode/entry_sink.h"

#include "unzip/decode/crc32.h"

namespace tqzip {

void StartEntryOutput(TEntrySink& Sink, TOutputTarget& Target) {
    Sink.Target = &Target;
    Sink.CrcInTarget = Target.TakesCrc();
    Sink.OutPos = 0;
    Sink.CrcPos = 0;
    Sink.RunningCrc = 0xFFFFFFFF;
    Sink.BytesOut = 0;
}

void SettleCrc(TEntrySink& Sink) {
    if (!Sink.CrcInTarget)
        Sink.RunningCrc = CrcUpdateBlock(Sink.RunningCrc, Sink.OutBuffer.get() + Sink.CrcPos,
                                         static_cast<std::size_t>(Sink.OutPos - Sink.CrcPos));
    Sink.CrcPos = Sink.OutPos;
}

void FlushOutput(TEntrySink& Sink) {
    if (Sink.OutPos == 0) return;
    // Must come before the positions are reset: with CrcPos 100 and OutPos 300, 200 bytes would
    // otherwise miss the CRC.
    SettleCrc(Sink);
    Sink.Target->Write(Sink.OutBuffer.get(), Sink.OutPos);
    Sink.OutPos = 0;
    Sink.CrcPos = 0;
}

void CountOutputRun(TEntrySink& Sink, uint16_t Count) {
    Sink.OutPos = static_cast<uint16_t>(Sink.OutPos + Count);
    Sink.BytesOut += Count;
    if (Sink.OutPos >= OutBufferSize) FlushOutput(Sink);
}

}  // namespace tqzip
