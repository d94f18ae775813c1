// Deflated entries (method 8), decoded by zlib's raw inflate over the
// entry's source and sink: the same CRC check, events and output bound as
// every other method. Only with TExtractOptions::LaterMethods.
#pragma once

#include <zlib.h>

#include <cstdint>

#include "unzip/decode/decode_end.h"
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

// Inflates the entry standing at Source into Sink until the stream's last
// block ends (Completed), its data end (DataEnded), zlib refuses the data
// (Damaged: reported under the entry's Name), or the output reaches
// OutputLimit bytes (LimitReached). Whole bytes that follow the stream stay
// unread.
TDecodeEnd Inflate(TEntrySource& Source, TEntrySink& Sink, TInflateState& State, int32_t OutputLimit,
                    const std::string& Name, const TReporter& Report);

}  // namespace tqzip
