// Deflated entries (method 8), decoded by zlib's raw inflate over the
// entry's source and sink: the same CRC check, events and output bound as
// every other method. Only with TExtractOptions::LaterMethods.
#pragma once

#include <zlib.h>

#include <cstdint>

#include "unzip/decode/entry_sink.h"
#include "unzip/decode/entry_source.h"
#include "unzip/messages/messages.h"

namespace tqzip {

// zlib's state for one entry, released with the object.
class TInflateState {
public:
    TInflateState() = default;
    ~TInflateState();
    TInflateState(const TInflateState&) = delete;
    TInflateState& operator=(const TInflateState&) = delete;

    // Sets the state up for a raw deflate stream; false when memory ran out.
    bool Start();
    z_stream Stream{};

private:
    bool started_ = false;
};

// How an inflation ended.
enum class TInflateEnd {
    StreamEnd,  // the stream's end-of-block mark was met
    DataEnd,    // the entry's data ended first
    Damaged,    // zlib refused the data (reported)
    Limit,      // the output reached OutputLimit
};

// Inflates the entry standing at Source into Sink until the stream ends,
// its data end, or the output reaches OutputLimit bytes. Reports zlib's
// refusal under the entry's Name. Whole bytes that follow the stream stay
// unread.
TInflateEnd Inflate(TEntrySource& Source, TEntrySink& Sink, TInflateState& State, int32_t OutputLimit,
                    const std::string& Name, const TReporter& Report);

}  // namespace tqzip
