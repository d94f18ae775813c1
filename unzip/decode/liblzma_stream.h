// liblzma's coder state, shared by the two methods it decodes (LZMA and
// xz): released with the object, and run over a step of DecodeStream.
#pragma once

#include <lzma.h>

#include "unzip/decode/stream_decode.h"

namespace tqzip {

class TLiblzmaStream {
public:
    TLiblzmaStream() = default;
    ~TLiblzmaStream() { lzma_end(&Stream); }
    TLiblzmaStream(const TLiblzmaStream&) = delete;
    TLiblzmaStream& operator=(const TLiblzmaStream&) = delete;

    // Runs the decoder set up on Stream over Step's input and room.
    TStreamState Run(TStreamStep& Step, std::string& Why);

    lzma_stream Stream = LZMA_STREAM_INIT;
};

// The state that a liblzma result stands for; the reason in Why when damaged.
TStreamState StateOfLiblzmaResult(lzma_ret Result, std::string& Why);

}  // namespace tqzip
