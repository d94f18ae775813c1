// Entries of method 93: a Zstandard frame, decoded by libzstd's streaming
// decoder and driven over the entry's source and sink by DecodeStream.
// Only with TExtractOptions::LaterMethods.
#pragma once

#include <zstd.h>
#include <zstd_errors.h>

#include "unzip/decode/stream_decode.h"

namespace tqzip {

// libzstd's decoding context for one entry, released with the object.
class TZstdState final : public TStreamDecoder {
public:
    TZstdState() = default;
    ~TZstdState();

    // Makes the context; false when memory ran out.
    bool Start();
    // Decodes Step's input into its room; the stream ends with the frame.
    TStreamState Run(TStreamStep& Step, std::string& Why) override;

private:
    ZSTD_DCtx* context_ = nullptr;
};

}  // namespace tqzip
