// The two roads' outputs for a decoder whose window is a TLinearWindow
// (exploding), and the bulk road's run over it. On the bulk road the items
// go to the window alone, where every copy reads its source in one piece
// and may store wide pieces; the run's bytes then go to the output buffer
// at once.
#pragma once

#include <concepts>
#include <cstdint>
#include <cstring>

#include "unzip/decode/bulk_road.h"
#include "unzip/decode/entry_sink.h"
#include "unzip/decode/entry_source.h"
#include "unzip/decode/linear_window.h"

namespace tqzip {

// The plain output: every byte to the output buffer, which is written
// whenever it fills, and to the window.
struct TPlainLinearOutput {
    TEntrySink& Sink;
    TLinearWindow& Window;

    void PutWindow(uint8_t B) { OutputLinearWindowByte(Sink, Window, B); }
    void Copy(uint32_t Back, uint32_t Length) { CopyFromLinearWindow(Sink, Window, Back, Length); }
};

// The bulk output: the window from its next position. The run keeps room
// in the stretch for every item it takes.
struct TLinearBulkOutput {
    uint8_t* Out;  // the next byte of the window

    void Put(uint8_t B) { *Out++ = B; }
    // Count (1 or 2) bytes of Pair, first byte lowest; both are stored.
    void PutPair(uint16_t Pair, uint32_t Count) {
        const uint8_t bytes[2] = {static_cast<uint8_t>(Pair), static_cast<uint8_t>(Pair >> 8)};
        std::memcpy(Out, bytes, 2);
        Out += Count;
    }
    // The literal Byte, and then Length bytes from Back behind the next
    // position Skip (0 or 1) bytes on: with Skip 1 and Length 1 the literal
    // alone, with Skip 0 a copy over it. A copy from 16 bytes back or more
    // stores two 16-byte pieces whatever its length.
    [[gnu::always_inline]] inline void PutOrCopy(uint8_t Byte, uint32_t Skip, uint32_t Back, uint32_t Length) {
        *Out = Byte;
        if (Back < 16) {
            Copy(Back, Length);
            return;
        }
        uint8_t* const to = Out + Skip;
        CopyFarBack(to, to - Back, Out + Length);
        Out += Length;
    }
    // The pieces of a copy from 16 bytes back or more up to End. Each piece
    // reads only bytes stored before it. Two pieces whatever the length, so
    // that the length of most matches decides no branch.
    [[gnu::always_inline]] static inline void CopyFarBack(uint8_t* To, const uint8_t* From, const uint8_t* End) {
        std::memcpy(To, From, 16);
        std::memcpy(To + 16, From + 16, 16);
        To += 32;
        From += 32;
        while (To < End) {
            std::memcpy(To, From, 16);
            To += 16;
            From += 16;
        }
    }
    // Length bytes (1 or more) from Back (1 to the window's Size) bytes
    // behind the next one. The pieces may store up to WideCopySlack - 1
    // bytes past the copy, bytes that no copy reads before they are
    // written again.
    [[gnu::always_inline]] inline void Copy(uint32_t Back, uint32_t Length) {
        uint8_t* to = Out;
        const uint8_t* from = Out - Back;
        uint8_t* const end = Out + Length;
        if (Back >= 16) {
            CopyFarBack(to, from, end);
        } else if (Back >= 8) {
            do {
                std::memcpy(to, from, 8);
                to += 8;
                from += 8;
            } while (to < end);
        } else if (Back == 1) {
            const uint64_t run = *from * 0x0101010101010101ull;
            do {
                std::memcpy(to, &run, 8);
                to += 8;
            } while (to < end);
        } else {
            // Steps of Back bytes: the first Back bytes of each piece are
            // the last Back bytes output, the rest is stored over next.
            do {
                uint64_t piece;
                std::memcpy(&piece, from, 8);
                std::memcpy(to, &piece, 8);
                to += Back;
                from += Back;
            } while (to < end);
        }
        Out = end;
    }
};

// DecodeInBulk (bulk_road.h) for a decoder with a TLinearWindow: takes
// items while they can be, under the same rules, until the output count
// reaches Limit or the output buffer is full. The last item may go past the
// buffer's end (by less than MaxItemLength bytes, the longest item's
// output): the buffer is then written and the rest starts the next one,
// as on the plain road. True when the run ended with the buffer full, so
// that another can follow at once.
//
// Each item is taken from its lookup (LookUp, from the bits of the item
// on, which reads LookupBits of them). The next item's lookup is made as
// soon as an item is consumed, from the bits in hand before the refill
// when they reach far enough, so that its loads overlap the item's copy
// and the refill instead of waiting for them.
template <std::invocable<uint64_t> LookUp, typename Item>
[[gnu::always_inline]] inline bool DecodeLinearInBulk(TEntrySource& Source, TEntrySink& Sink, TLinearWindow& Window,
                                                      int MaxItemBits, int LookupBits, uint32_t MaxItemLength,
                                                      int64_t Limit, LookUp lookUp, Item item) {
    TBulkBits in;
    if (Sink.BytesOut >= Limit || !StartBulkBits(Source, in)) return false;
    // A run outputs at most a buffer's worth and one item, which must fit
    // the stretch.
    if (Window.Pos > Window.End() - OutBufferSize - MaxItemLength) SlideLinearWindow(Window);
    uint8_t* const start = Window.Bytes.get() + Window.Pos;
    const int64_t room = OutBufferSize - Sink.OutPos;
    const int64_t wanted = Limit - Sink.BytesOut;
    // An item may output two literals, of which the plain road would stop
    // after the first at Limit: items start only while two bytes are
    // wanted, and the plain road takes one that starts a byte before it.
    uint8_t* const limit = start + (wanted - 1 < room ? wanted - 1 : room);
    TLinearBulkOutput out{start};
    RefillBulkBits(in);
    if (in.Held > MaxItemBits) {
        auto lookup = lookUp(in.Bits);
        while (out.Out < limit) {
            const uint64_t bits = in.Bits;
            const int held = in.Held;
            if (!item(in, out, lookup)) {
                in.Bits = bits;
                in.Held = held;
                break;
            }
            lookup = lookUp(in.Bits);
            const bool early = in.Held >= LookupBits;
            // Topped up before every item, not only when it runs low: while
            // 8 bytes remain the refill is a load without a test and leaves
            // 56 bits or more, and a test of the count held would be a
            // branch that the data decide.
            const bool whole = in.End - in.Next >= 8;
            RefillBulkBits(in);
            if (!whole && in.Held <= MaxItemBits) break;
            if (!early) [[unlikely]]
                lookup = lookUp(in.Bits);
        }
    }
    EndBulkBits(Source, in);
    const auto count = static_cast<uint32_t>(out.Out - start);
    Window.Pos += count;
    const auto filling = static_cast<uint16_t>(count < room ? count : room);
    std::memcpy(Sink.OutBuffer.get() + Sink.OutPos, start, filling);
    CountOutputRun(Sink, filling);
    if (count == filling) return count == room;
    std::memcpy(Sink.OutBuffer.get(), start + filling, count - filling);
    CountOutputRun(Sink, static_cast<uint16_t>(count - filling));
    return true;
}

}  // namespace tqzip
