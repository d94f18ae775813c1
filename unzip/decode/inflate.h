// Deflated entries (method 8), decoded by zlib's raw inflate, driven over
// the entry's source and sink by DecodeStream. Only with
// TExtractOptions::LaterMethods.
#pragma once

#include <zlib.h>

#include "unzip/decode/stream_decode.h"

namespace tqzip {

// zlib's state for one entry, released with the object.
class TInflateState final : public TStreamDecoder {
public:
    TInflateState() = default;
    ~TInflateState();

    // Sets the state up for a raw deflate stream; false when memory ran out.
    bool Start();
    // Inflates Step's input into its room; the stream ends with its last block.
    TStreamState Run(TStreamStep& Step, std::string& Why) override;

private:
    z_stream stream_{};
    bool started_ = false;
};

}  // namespace tqzip
