// Decoding in bulk: the tools of the decoders' fast loops, which take runs
// of items straight from the input buffer into the output buffer and the
// window, with their state in locals.
//
// The bit reader's state is a position in the stream: it has loaded the byte
// that holds the next unread bit (it runs one byte ahead), and BitBuffer
// holds that byte's 1 to 8 unread bits. A TBitAccumulator reads further
// ahead; when a run ends, the whole bytes it holds beyond the reader's byte
// go back to the input, so the bytes consumed, the counts and the reader's
// state are those that the item-by-item road leaves.
//
// A fast loop takes an item only when it is plain from end to end: every bit
// it can read, and the byte the reader then loads ahead, lie in the
// accumulator, and its output fits in the room left in the output buffer
// (so no write happens inside it). The road takes every other item.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#include "bit_reader.h"
#include "extraction.h"
#include "job.h"

// Everything here is inline, so that a fast loop's accumulator and output
// state never leave the function: the compiler can then keep them in
// registers, since no byte stored to the output can alias them.

struct TBitAccumulator {
    uint64_t Bits;         // the unread bits from the reader's byte on, right-aligned
    int Held;              // how many of them are real; the bits above are not
    const uint8_t* Start;  // where the input stood when the run began
    const uint8_t* Next;   // the next input byte not yet in Bits
    const uint8_t* End;    // the end of the bytes the run may take
};

// Sets A up from the reader's state; false when the run cannot start: before
// an entry's first byte, once the data have run out, when no byte is left in
// the input buffer, or when an OnProgress handler waits for every byte.
inline bool StartBulkBits(const TUnzipJob& job, TBitAccumulator& A) {
    if (job.LoadFirstByte || job.BitCount == 0 || job.EndOfArchive || job.Component->OnProgress) return false;
    const int32_t buffered = job.InCount - job.InPos + 1;
    const int32_t takeable = job.CompressedLeft < buffered ? job.CompressedLeft : buffered;
    if (takeable <= 0) return false;
    const uint8_t* start = job.InBuffer.get() + job.InPos - 1;
    A = {job.BitBuffer, job.BitCount, start, start, start + takeable};
    return true;
}

// Tops A up to at least 57 bits while input lasts.
inline void RefillBulkBits(TBitAccumulator& A) {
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

inline void ConsumeBulkBits(TBitAccumulator& A, int N) {
    A.Bits >>= N;
    A.Held -= N;
}

// Leaves the reader where the run's bits end: the bytes read ahead go back,
// and the reader keeps 1 to 8 bits of its byte. A holds at least one bit.
inline void EndBulkBits(TUnzipJob& job, const TBitAccumulator& A) {
    const int bitCount = ((A.Held - 1) & 7) + 1;
    const uint8_t* const next = A.Next - (A.Held - bitCount) / 8;
    job.BitCount = static_cast<uint8_t>(bitCount);
    job.BitBuffer = static_cast<uint8_t>(A.Bits & ((1u << bitCount) - 1));
    if (next != A.Start) LastInputByte = next[-1];
    job.InPos = static_cast<uint16_t>(job.InPos + (next - A.Start));
    job.CompressedLeft -= static_cast<int32_t>(next - A.Start);
}

// The output side of a run: the output buffer and the window.
struct TBulkOutput {
    uint8_t* Window;
    uint32_t WindowMask;  // WindowSize - 1: the window's size is a power of two
    uint32_t WindowPos;
    uint8_t* Start;       // where the output buffer stood when the run began
    uint8_t* Out;
    uint8_t* End;         // the end of the output buffer
};

inline TBulkOutput StartBulkOutput(TUnzipJob& job) {
    uint8_t* out = job.OutBuffer.get() + job.OutPos - 1;
    return {job.Window.get(), job.WindowSize - 1u, job.WindowPos, out, out, job.OutBuffer.get() + OutBufferSize};
}

inline uint32_t BulkRoom(const TBulkOutput& O) { return static_cast<uint32_t>(O.End - O.Out); }

// Where the run's output must stop: at the end of the buffer, or where the
// output count reaches UncompressedSize, which ends the entry's items (a
// match that starts before it is still copied whole). A count that has
// wrapped round to negative leaves the run no room; the road handles it.
inline uint8_t* BulkOutputLimit(const TUnzipJob& job, const TBulkOutput& O) {
    if (job.BytesOut < 0 || job.BytesOut >= job.Header.UncompressedSize) return O.Out;
    const uint32_t wanted = static_cast<uint32_t>(job.Header.UncompressedSize - job.BytesOut);
    return wanted < static_cast<uint32_t>(O.End - O.Out) ? O.Out + wanted : O.End;
}

// OutputWindowByte; room for it is the caller's to check.
inline void PutBulkByte(TBulkOutput& O, uint8_t B) {
    *O.Out++ = B;
    O.Window[O.WindowPos] = B;
    O.WindowPos = (O.WindowPos + 1) & O.WindowMask;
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

// CopyFromWindow of Length bytes (2 or more) from Back (1 to WindowSize)
// bytes behind the next position; room for them is the caller's to check.
[[gnu::always_inline]] inline void CopyBulkMatch(TBulkOutput& O, uint32_t Back, uint32_t Length) {
    uint32_t source = (O.WindowPos - Back) & O.WindowMask;
    const uint32_t size = O.WindowMask + 1;
    if (Back >= Length && source + Length <= size && O.WindowPos + Length <= size) {
        // Neither range wraps, and no byte is read after the copy has
        // overwritten it: the source lies wholly behind the destination, or
        // ahead of it, so the copy may load before it stores.
        const uint8_t* from = O.Window + source;
        uint8_t* to = O.Window + O.WindowPos;
        if (Length >= 8 && Length <= 16) {
            CopyShortRun<uint64_t>(from, to, O.Out, Length);
        } else if (Length >= 4 && Length < 8) {
            CopyShortRun<uint32_t>(from, to, O.Out, Length);
        } else if (Length < 4) {
            CopyShortRun<uint16_t>(from, to, O.Out, Length);
        } else {
            std::memmove(to, from, Length);
            std::memcpy(O.Out, to, Length);
        }
        O.WindowPos = (O.WindowPos + Length) & O.WindowMask;
        O.Out += Length;
        return;
    }
    // Overlapping its own output, or wrapping: byte by byte, so that a short
    // distance repeats the latest bytes.
    for (uint32_t k = 0; k < Length; ++k) {
        PutBulkByte(O, O.Window[source]);
        source = (source + 1) & O.WindowMask;
    }
}

// Counts the run's output and writes the buffer if it is full.
inline void EndBulkOutput(TUnzipJob& job, const TBulkOutput& O) {
    job.WindowPos = static_cast<uint16_t>(O.WindowPos);
    CountOutputRun(job, static_cast<uint16_t>(O.Out - O.Start));
}
