// What a decoder is told about its entry: the method and the flags that
// shape its data, the declared size, the caller's output limit, and whether
// the later methods are on. The caller takes them from the local header and
// its options; nothing else of either reaches a decoder.
#pragma once

#include <cstdint>

#include "unzip/zip/format.h"

namespace tqzip {

struct TDecoderParams {
    uint16_t Method = method::Stored;
    uint16_t Flags = 0;            // general-purpose bits: encryption, the implode window and trees
    int64_t UncompressedSize = 0;  // the declared size: where reduced and imploded entries end
    int64_t OutputLimit = 0;       // the most output an entry of a later method may give; SizesAfterDataCeiling
                                   // when its sizes follow its data and its header gives none: its size is unknown
    bool LaterMethods = false;     // the later methods decoded, encrypted entries refused
};

// The parameters of the entry whose local header is Header.
inline TDecoderParams DecoderParamsOf(const TLocalHeader& Header, int64_t OutputLimit, bool LaterMethods) {
    return {Header.Method, Header.Flags, Header.UncompressedSize, OutputLimit, LaterMethods};
}

}  // namespace tqzip
