// Bytes read ahead into a buffer and taken from its front, refilled by
// whoever owns them when they run out. An entry's decoders read the archive
// through this alone (see entry_source.h); the archive input implements it.
#pragma once

#include <cstdint>

namespace tqzip {

class TByteRefill {
public:
    const uint8_t* Next = nullptr;  // the next unread byte
    const uint8_t* End = nullptr;   // the end of the bytes held; Next == End: used up
    bool EndOfArchive = false;      // a refill got nothing, or the owner ended the data

    // With the bytes held used up: holds the next ones, or sets EndOfArchive
    // when there are none.
    virtual void Refill() = 0;
    // With the bytes held used up: reads up to Count of the bytes that follow
    // them straight into Destination, past the buffer, which stays used up.
    // Sets EndOfArchive when fewer came; returns how many came.
    virtual int32_t ReadPast(uint8_t* Destination, int32_t Count) = 0;

protected:
    TByteRefill() = default;
    ~TByteRefill() = default;
    TByteRefill(const TByteRefill&) = default;
    TByteRefill& operator=(const TByteRefill&) = default;
};

// The next byte (0..255), or -1 once the data have ended. Once the end is
// met every byte reads as -1, even when a later refill would get bytes
// again; so no refill is tried then. This spares a read call per byte when a
// damaged header sends the walk far past the end.
inline int32_t NextByte(TByteRefill& In) {
    if (In.EndOfArchive) return -1;
    if (In.Next == In.End) In.Refill();
    if (In.EndOfArchive) return -1;
    return *In.Next++;
}

}  // namespace tqzip
