#include "unzip/decode/xz_decode.h"

#include <cstdint>

namespace tqzip {

bool TXzState::Start() {
    // A stream whose dictionary needs more than the limit stops with the
    // out-of-memory message. One stream only: whatever follows it is not
    // the entry's.
    return lzma_stream_decoder(&lzma_.Stream, LiblzmaMemoryLimit, 0) == LZMA_OK;
}

}  // namespace tqzip
