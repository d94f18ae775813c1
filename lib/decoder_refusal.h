// Why an entry's decoder cannot run, as an error code of the C API.
#pragma once

#include "lib/include/tqzip/tqzip.h"
#include "unzip/decode/decode_entry.h"

namespace tqzip_api {

inline int CodeOfReadiness(tqzip::TDecoderReadiness Readiness) {
    switch (Readiness) {
        case tqzip::TDecoderReadiness::Ready: return TQZ_OK;
        case tqzip::TDecoderReadiness::UnknownMethod: return TQZ_ERR_UNKNOWN_METHOD;
        case tqzip::TDecoderReadiness::NoMemory: return TQZ_ERR_NO_MEMORY;
        case tqzip::TDecoderReadiness::Encrypted: return TQZ_ERR_ENCRYPTED;
    }
    return TQZ_ERR_UNKNOWN_METHOD;
}

}  // namespace tqzip_api
