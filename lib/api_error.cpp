/*
 * Turns two kinds of failure into the C API's codes: a decoder's message through a switch, and an
 * exception by rethrowing the one in flight and sorting it by type.
 */
#include "lib/api_error.h"

#include <new>

#include "platform/error.h"

namespace tqzip_api {

using tqzip::TMessageId;

int CodeOfMessage(TMessageId Id) {
    switch (Id) {
        case TMessageId::ImplodeBadTree: return TQZ_ERR_BAD_TREE;
        case TMessageId::ImplodeBadCode:
        case TMessageId::ShrinkBadCode:
        case TMessageId::ShrinkBadSubCode:
        case TMessageId::ShrinkStackFull: return TQZ_ERR_BAD_CODE;
        case TMessageId::DataDamaged: return TQZ_ERR_DAMAGED;
        case TMessageId::SizeCeiling:
        case TMessageId::EntryTooLarge: return TQZ_ERR_TOO_LARGE;
        case TMessageId::ShrinkNoMemory:
        case TMessageId::ReduceNoMemory:
        case TMessageId::ImplodeNoMemory:
        case TMessageId::DecoderNoMemory: return TQZ_ERR_NO_MEMORY;
        case TMessageId::Encrypted: return TQZ_ERR_ENCRYPTED;
        case TMessageId::UnknownMethod:
        case TMessageId::UnsupportedMethod: return TQZ_ERR_UNKNOWN_METHOD;
        case TMessageId::CrcMismatch: return TQZ_ERR_CRC;
        // A message not listed gives TQZ_OK, so that value does not prove that an entry decoded
        // well.
        default: return TQZ_OK;
    }
}

int CodeOfCurrentException() noexcept {
    try {
        // Rethrows the exception being handled so that the clauses below can sort it; with none in
        // flight, a bare throw calls std::terminate.
        throw;
    } catch (const TApiError& e) {
        return e.Code;
    } catch (const std::bad_alloc&) {
        return TQZ_ERR_NO_MEMORY;
    } catch (const platform::EOutOfMemory&) {
        return TQZ_ERR_NO_MEMORY;
    } catch (...) {
        return TQZ_ERR_IO;
    }
}

}  // namespace tqzip_api
