// The later methods that a library decodes (deflate, bzip2, LZMA, zstd,
// xz) share one shape: the library takes what input it is offered and
// makes what output fits, and says when its stream has ended or why it
// cannot go on. Each method's state implements one step of its library
// (TStreamDecoder); DecodeStream drives any of them over the entry's source
// and sink, with the CRC, events and output bound of every other method.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "unzip/decode/decode_end.h"
#include "unzip/decode/entry_sink.h"
#include "unzip/decode/entry_source.h"
#include "unzip/messages/messages.h"

namespace tqzip {

// One call of a library's decoder: the input it is offered and the room for
// its output; the call says how much of each it used.
struct TStreamStep {
    const uint8_t* In = nullptr;
    std::size_t InSize = 0;
    uint8_t* Out = nullptr;
    std::size_t OutRoom = 0;
    std::size_t InTaken = 0;  // set by the call
    std::size_t OutMade = 0;  // set by the call
};

// Where a library's stream stands after a step.
enum class TStreamState {
    Going,     // it wants more input or more room
    Ended,     // its stream has ended, by its own end mark or size
    Damaged,   // it refuses the data
    NoMemory,  // it could not get the memory it needs
};

class TStreamDecoder {
public:
    // Runs the library over Step's input and room. With Damaged, Why holds
    // the library's own words.
    virtual TStreamState Run(TStreamStep& Step, std::string& Why) = 0;

protected:
    TStreamDecoder() = default;
    ~TStreamDecoder() = default;
    TStreamDecoder(const TStreamDecoder&) = delete;
    TStreamDecoder& operator=(const TStreamDecoder&) = delete;
};

// Decodes the entry standing at Source into Sink through Decoder until its
// stream ends (Completed), its data end (DataEnded), the library refuses
// the data or runs out of memory (Damaged, reported under the entry's
// Name), or the output has reached OutputLimit bytes and the library takes
// no more input without making output (LimitReached): a stream whose end
// mark follows its last byte of output is thus read to its end, and its
// check verified, on both roads alike. Input is offered from the input
// buffer, never beyond the entry's data; with events, a byte at a time, so
// that each fires. Whole bytes that follow the stream stay unread.
TDecodeEnd DecodeStream(TEntrySource& Source, TEntrySink& Sink, TStreamDecoder& Decoder, int64_t OutputLimit,
                        const std::string& Name, const TReporter& Report);

}  // namespace tqzip
