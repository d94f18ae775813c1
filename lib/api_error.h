// How failures travel inside the library: a TApiError carries an error code
// of the C API up to the boundary, where every exception becomes a code.
#pragma once

#include "lib/include/tqzip/tqzip.h"
#include "unzip/messages/messages.h"

namespace tqzip_api {

struct TApiError {
    int Code;
};

// The code of a message that a decoder reports while it decodes; TQZ_OK
// for a message that says nothing about the entry's data.
int CodeOfMessage(tqzip::TMessageId Id);

// Inside a catch block: the code of the exception being handled. A
// TApiError gives its code, exhausted memory TQZ_ERR_NO_MEMORY, a failed
// read or anything else TQZ_ERR_IO.
int CodeOfCurrentException() noexcept;

// Stores Code in *Error when Error is not null.
inline void SetError(int* Error, int Code) {
    if (Error != nullptr) *Error = Code;
}

}  // namespace tqzip_api
