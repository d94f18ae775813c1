// Exceptions of the platform layer. A failure that ends an extraction run is
// one of these; Extract catches them all.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace platform {

class Exception : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A file read, write or position query failed. Code uses the table of file.h.
class EInOutError : public Exception {
public:
    EInOutError(uint16_t code, const std::string& what) : Exception(what), Code(code) {}
    uint16_t Code;
};

// A block of memory could not be obtained.
class EOutOfMemory : public Exception {
public:
    EOutOfMemory() : Exception("Out of memory") {}
};

// A file could not be opened for reading by a higher-level reader (the memo's
// load); its message is what the user sees.
class EFOpenError : public Exception {
public:
    using Exception::Exception;
};

}  // namespace platform
