// Entries of method 12: a bzip2 stream, decoded by libbz2 and driven over
// the entry's source and sink by DecodeStream. Only with
// TExtractOptions::LaterMethods.
#pragma once

#include <bzlib.h>

#include "unzip/decode/stream_decode.h"

namespace tqzip {

// libbz2's state for one entry, released with the object.
class TBzip2State final : public TStreamDecoder {
public:
    TBzip2State() = default;
    ~TBzip2State();

    // Sets the state up; false when memory ran out.
    bool Start();
    // Decodes Step's input into its room; the stream ends with its end mark.
    TStreamState Run(TStreamStep& Step, std::string& Why) override;

private:
    bz_stream stream_{};
    bool started_ = false;
};

}  // namespace tqzip
