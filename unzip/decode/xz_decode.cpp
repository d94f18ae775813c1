#include "unzip/decode/xz_decode.h"

#include <cstdint>

namespace tqzip {

bool TXzState::Start() {
    // No memory limit of its own: the stream's dictionary is what its
    // writer chose, at most 1.5 GiB, and running out of memory is reported.
    // One stream only: whatever follows it is not the entry's.
    return lzma_stream_decoder(&lzma_.Stream, UINT64_MAX, 0) == LZMA_OK;
}

}  // namespace tqzip
