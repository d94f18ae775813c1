// The bulk road of decoding: runs of items taken straight from the input
// buffer into the output buffer and the window, with their state in locals.
//
// The bit reader's state is a position in the stream: it has loaded the
// byte that holds the next unread bit (it runs one byte ahead), and
// BitBuffer holds that byte's 1 to 8 unread bits. A TBulkBits reads further
// ahead; when a run ends, the whole bytes it holds beyond the reader's byte
// go back to the input, so the bytes consumed, the counts and the reader's
// state are those that the plain road leaves.
//
// A run takes an item only when it is plain from end to end: every bit it
// can read, and the byte the reader then loads ahead, lie in the
// accumulator, and its output fits in the room left in the output buffer
// (so no write happens inside it). An item that is not is handed back
// untouched to the plain road.
//
// Everything here is inline, so that a run's accumulator and output state
// never leave the function and stay in registers.
#pragma once

#include <bit>
#include <concepts>
#include <cstdint>
#include <cstring>

#include "unzip/decode/entry_sink.h"
#include "unzip/decode/entry_source.h"
#include "unzip/decode/road.h"
#include "unzip/decode/sliding_window.h"

namespace tqzip {

struct TBulkBits {
    static constexpr bool Bulk = true;
    uint64_t Bits;         // the unread bits from the reader's byte on, right-aligned
    int Held;              // how many of them are real; the bits above are not
    const uint8_t* Start;  // where the input stood when the run began
    const uint8_t* Next;   // the next input byte not yet in Bits
    const uint8_t* End;    // the end of the bytes the run may take

    // N bits; the run has made sure that they are held.
    int32_t Read(uint8_t N) {
        const int32_t value = static_cast<int32_t>(Bits & ((1u << N) - 1));
        Consume(N);
        return value;
    }
    void Consume(int N) {
        Bits >>= N;
        Held -= N;
    }
};

// Sets A up from the reader's state; false when the run cannot start: before
// an entry's first byte, once the data have run out, when no byte is left in
// the input buffer, or when an event waits for every byte.
inline bool StartBulkBits(const TEntrySource& Source, TBulkBits& A) {
    const TByteRefill& in = *Source.Input;
    if (Source.LoadFirstByte || Source.BitCount == 0 || in.EndOfArchive || Source.Progress != nullptr) return false;
    const int64_t buffered = in.End - in.Next;
    const int64_t takeable = Source.CompressedLeft < buffered ? Source.CompressedLeft : buffered;
    if (takeable <= 0) return false;
    A = {Source.BitBuffer, Source.BitCount, in.Next, in.Next, in.Next + takeable};
    return true;
}

// Tops A up to at least 57 bits while input lasts.
inline void RefillBulkBits(TBulkBits& A) {
    if constexpr (std::endian::native == std::endian::little) {
        if (A.End - A.Next >= 8) {
            uint64_t word;
            std::memcpy(&word, A.Next, sizeof word);
            A.Bits |= word << A.Held;
            A.Next += (63 - A.Held) >> 3;
            A.Held |= 56;
            return;
        }
    }
    while (A.Held <= 56 && A.Next < A.End) {
        A.Bits |= static_cast<uint64_t>(*A.Next++) << A.Held;
        A.Held += 8;
    }
}

// Leaves the reader where the run's bits end: the bytes read ahead go back,
// and the reader keeps 1 to 8 bits of its byte. A holds at least one bit.
inline void EndBulkBits(TEntrySource& Source, const TBulkBits& A) {
    const int bitCount = ((A.Held - 1) & 7) + 1;
    const uint8_t* const next = A.Next - (A.Held - bitCount) / 8;
    Source.BitCount = static_cast<uint8_t>(bitCount);
    Source.BitBuffer = static_cast<uint8_t>(A.Bits & ((1u << bitCount) - 1));
    if (next != A.Start) Source.LastInputByte = next[-1];
    Source.Input->Next = next;
    Source.CompressedLeft -= next - A.Start;
}

// The output side of a run: the output buffer and the window (none for a
// decoder that has none).
struct TBulkOutput {
    uint8_t* Window;
    uint32_t WindowMask;  // WindowSize - 1: the window's size is a power of two
    uint32_t WindowPos;
    uint8_t* Start;       // where the output buffer stood when the run began
    uint8_t* Out;
    uint8_t* End;         // the end of the output buffer

    bool Fits(uint32_t Count) const { return Count <= static_cast<uint32_t>(End - Out); }
    // Room for one byte is the run's to check before each item.
    void Put(uint8_t B) { *Out++ = B; }
    void PutWindow(uint8_t B) {
        *Out++ = B;
        Window[WindowPos] = B;
        WindowPos = (WindowPos + 1) & WindowMask;
    }
    // CopyFromWindow of Length bytes (2 or more: every match of the formats)
    // from Back (1 to WindowSize) bytes behind the next position; room for
    // them is the caller's to check.
    [[gnu::always_inline]] inline void Copy(uint32_t Back, uint32_t Length);
};

inline TBulkOutput StartBulkOutput(TEntrySink& Sink, const TSlidingWindow* Window) {
    uint8_t* out = Sink.OutBuffer.get() + Sink.OutPos;
    uint8_t* const end = Sink.OutBuffer.get() + OutBufferSize;
    if (Window == nullptr) return {nullptr, 0, 0, out, out, end};
    return {Window->Bytes.get(), Window->Size - 1u, Window->Pos, out, out, end};
}

// Copies a short run (2 to 16 bytes) from From to both To and Out as two
// pieces of equal width that overlap in the middle: no branch on the exact
// length, and every byte is loaded before any is stored.
template <typename Piece>
inline void CopyShortRun(const uint8_t* From, uint8_t* To, uint8_t* Out, uint32_t Length) {
    Piece first, last;
    std::memcpy(&first, From, sizeof(Piece));
    std::memcpy(&last, From + Length - sizeof(Piece), sizeof(Piece));
    std::memcpy(To, &first, sizeof(Piece));
    std::memcpy(To + Length - sizeof(Piece), &last, sizeof(Piece));
    std::memcpy(Out, &first, sizeof(Piece));
    std::memcpy(Out + Length - sizeof(Piece), &last, sizeof(Piece));
}

inline void TBulkOutput::Copy(uint32_t Back, uint32_t Length) {
    uint32_t source = (WindowPos - Back) & WindowMask;
    const uint32_t size = WindowMask + 1;
    if (Back >= Length && source + Length <= size && WindowPos + Length <= size) {
        // Neither range wraps, and no byte is read after the copy has
        // overwritten it: the source lies wholly behind the destination, or
        // ahead of it, so the copy may load before it stores.
        const uint8_t* from = Window + source;
        uint8_t* to = Window + WindowPos;
        if (Length >= 8 && Length <= 16) {
            CopyShortRun<uint64_t>(from, to, Out, Length);
        } else if (Length >= 4 && Length < 8) {
            CopyShortRun<uint32_t>(from, to, Out, Length);
        } else if (Length < 4) {
            CopyShortRun<uint16_t>(from, to, Out, Length);
        } else {
            std::memmove(to, from, Length);
            std::memcpy(Out, to, Length);
        }
        WindowPos = (WindowPos + Length) & WindowMask;
        Out += Length;
        return;
    }
    // Overlapping its own output, or wrapping: byte by byte, so that a short
    // distance repeats the latest bytes.
    for (uint32_t k = 0; k < Length; ++k) {
        PutWindow(Window[source]);
        source = (source + 1) & WindowMask;
    }
}

// Counts the run's output and writes the buffer if it is full.
inline void EndBulkOutput(TEntrySink& Sink, TSlidingWindow* Window, const TBulkOutput& O) {
    if (Window != nullptr) Window->Pos = static_cast<uint16_t>(O.WindowPos);
    CountOutputRun(Sink, static_cast<uint16_t>(O.Out - O.Start));
}

static_assert(ItemBits<TBulkBits> && WindowOutput<TBulkOutput>);

// An output limit of DecodeInBulk for decoders whose items end with their
// data, not at a count of output bytes.
constexpr int64_t NoOutputLimit = -1;

// Where a run's output must stop: at the end of the buffer, or where the
// output count reaches Limit, which ends the entry's items (a match that
// starts before it is still copied whole).
inline uint8_t* BulkOutputLimit(const TEntrySink& Sink, const TBulkOutput& O, int64_t Limit) {
    if (Limit == NoOutputLimit) return O.End;
    if (Sink.BytesOut >= Limit) return O.Out;
    const int64_t wanted = Limit - Sink.BytesOut;
    return wanted < O.End - O.Out ? O.Out + wanted : O.End;
}

// Takes items in bulk while they can be: before each, the accumulator is
// topped up and must hold more than MaxItemBits bits, and the output must
// not have reached OutputLimit (a count of output bytes; see
// BulkOutputLimit). Item(bits, output) decodes one item and gives true, or
// gives false to hand the item back: the bits it read are then put back,
// and it must have output nothing. Window is the decoder's window, or null
// when it has none.
template <std::predicate<TBulkBits&, TBulkOutput&> Item>
[[gnu::always_inline]] inline void DecodeInBulk(TEntrySource& Source, TEntrySink& Sink, TSlidingWindow* Window,
                                                int MaxItemBits, int64_t OutputLimit, Item item) {
    TBulkBits in;
    if (!StartBulkBits(Source, in)) return;
    TBulkOutput out = StartBulkOutput(Sink, Window);
    uint8_t* const limit = BulkOutputLimit(Sink, out, OutputLimit);
    while (out.Out < limit) {
        if (in.Held <= MaxItemBits) {
            RefillBulkBits(in);
            if (in.Held <= MaxItemBits) break;
        }
        const uint64_t bits = in.Bits;
        const int held = in.Held;
        if (!item(in, out)) {
            in.Bits = bits;
            in.Held = held;
            break;
        }
    }
    EndBulkBits(Source, in);
    EndBulkOutput(Sink, Window, out);
}

}  // namespace tqzip
