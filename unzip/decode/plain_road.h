// The plain road of decoding: every bit through ReadBits and every byte
// through OutputByte, item by item. It takes every item, at the edges of the
// buffers, at the end of the data, with events, and where something must be
// reported. The decoders' item grammars are templates over a bit source and
// an output (road.h); these are the plain ones, bulk_road.h has the fast
// ones.
#pragma once

#include <cstdint>

#include "unzip/decode/entry_sink.h"
#include "unzip/decode/entry_source.h"
#include "unzip/decode/road.h"
#include "unzip/decode/sliding_window.h"
#include "unzip/messages/messages.h"

namespace tqzip {

struct TPlainBits {
    static constexpr bool Bulk = false;
    TEntrySource& Source;
    const TReporter& Report;

    // ReadBits: N bits, or -1 once the data have run out.
    int32_t Read(uint8_t N) { return ReadBits(Source, N); }
};

// The output, and the window of a decoder that has one (null for one that
// has none, which never calls PutWindow or Copy).
struct TPlainOutput {
    explicit TPlainOutput(TEntrySink& S, TSlidingWindow* W = nullptr) : Sink(S), Window(W) {}
    TEntrySink& Sink;
    TSlidingWindow* Window;

    // Every output fits: the buffer is written whenever it fills.
    static constexpr bool Fits(uint32_t) { return true; }
    void Put(uint8_t B) { OutputByte(Sink, B); }
    void PutWindow(uint8_t B) { OutputWindowByte(Sink, *Window, B); }
    void Copy(uint32_t Back, uint32_t Length) { CopyFromWindow(Sink, *Window, Back, Length); }
};

static_assert(ItemBits<TPlainBits> && WindowOutput<TPlainOutput>);

}  // namespace tqzip
