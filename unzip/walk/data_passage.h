// The way from an entry's data to the record after it, in a walk over the
// local records: shared by the walk, which reports what it finds, and the
// C API's index, which turns it into error codes. An entry of known size is
// skipped; the end of one whose sizes follow its data is found by its own
// stream, decoded into nothing where the entry is not extracted; the data
// descriptor after the data is read and checked against the sizes.
// Nothing here reports a message: the decoder's own go to the caller's
// reporter, and what was found comes back to be told as the caller tells it.
#pragma once

#include <cstdint>
#include <optional>

#include "unzip/decode/decode_entry.h"
#include "unzip/decode/entry_sink.h"
#include "unzip/decode/entry_source.h"
#include "unzip/messages/messages.h"
#include "unzip/zip/archive_input.h"
#include "unzip/zip/data_descriptor.h"
#include "unzip/zip/local_record.h"

namespace tqzip {

enum class TPassageEnd {
    Passed,       // the input stands after the data and their descriptor: at the next record
    Refused,      // the decoder that would find the end of the entry's stream cannot run
    Undelimited,  // nothing tells where the data end: no sizes, or a stream that does not come to its end
};

struct TDataPassage {
    TPassageEnd End = TPassageEnd::Passed;
    TDecoderReadiness Readiness = TDecoderReadiness::Ready;  // Refused: why the decoder cannot run
    std::optional<TMessage> Refusal;                         // Refused: the decoder's message that says why
    uint16_t SeekResult = 0;       // the platform's result code of a seek over the data (0 without one)
    int64_t CompressedSize = 0;    // Passed: the data's sizes, the header's or those its stream ended at
    int64_t UncompressedSize = 0;
    TDataEnd After;                // Passed: the descriptor's CRC and whether it agrees
};

// After the entry of Record was decoded from Source, Output bytes, to a
// decoder's End: a stream-ended entry whose stream did not come to its end
// is undelimited; what the decoder left of data of known size is skipped,
// so that the walk goes on where the sizes say the next record begins;
// then the descriptor, checked against the bytes consumed and output.
TDataPassage EndOfDecodedData(TArchiveInput& Input, const TLocalRecord& Record, const TEntrySource& Source,
                              int64_t Output, TDecodeEnd End);

// Moves the input past the data of the entry whose record was read last,
// and their descriptor, without extracting the entry. A stream-ended entry
// is decoded through Sink (its buffer obtained) into nothing; the decoder's
// messages, naming the entry by Names, go to Report.
TDataPassage PassOverData(TArchiveInput& Input, const TLocalRecord& Record, TEntrySink& Sink,
                          const TEntryNames& Names, const TReporter& Report);

}  // namespace tqzip
