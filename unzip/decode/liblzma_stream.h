// liblzma's coder state, shared by the two methods it decodes (LZMA and
// xz): released with the object, and run over a step of DecodeStream.
#pragma once

#include <lzma.h>

#include "unzip/decode/stream_decode.h"

namespace tqzip {

// The most memory an entry's liblzma decoder may take, its dictionary above
// all. Writers choose 64 MiB at their strongest settings and offer up to
// 1.5 GiB; a stream that needs more than this is reported as out of memory
// rather than allowed to claim it, so that forged headers cannot.
constexpr uint64_t LiblzmaMemoryLimit = uint64_t{1} << 30;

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
