// The words for the error codes, and the library's version.
#include "lib/include/tqzip/tqzip.h"

// The # operator takes its argument as written, without expanding macros, so used directly on a
// version macro it would give the macro's name.
#define TQZIP_TEXT(x) #x
// Adds the level at which the argument is expanded before it becomes text: a macro defined as 4
// gives "4".
#define TQZIP_NUMBER_TEXT(x) TQZIP_TEXT(x)

// Returns string literals, which last as long as the program, so the caller must not free them. A
// code without a case still gets a text, never null.
extern "C" const char* tqz_strerror(int error) {
    switch (error) {
        case TQZ_OK: return "no error";
        case TQZ_ERR_ARGUMENT: return "invalid argument (a null handle or pointer, an index out of range, a bad parameter)";
        case TQZ_ERR_NO_MEMORY: return "not enough memory";
        case TQZ_ERR_IO: return "the archive cannot be opened or read";
        case TQZ_ERR_NOT_ZIP: return "not a ZIP archive";
        case TQZ_ERR_BAD_HEADER: return "the entry's local header is missing or damaged";
        case TQZ_ERR_UNKNOWN_METHOD: return "unsupported compression method";
        case TQZ_ERR_ENCRYPTED: return "the entry is encrypted";
        case TQZ_ERR_TOO_LARGE: return "the entry is too large (sizes past 2^63, or 2 GiB of unknown size)";
        case TQZ_ERR_TRUNCATED: return "the compressed data end before the entry does";
        case TQZ_ERR_BAD_TREE: return "damaged data: an imploded entry's trees are invalid";
        case TQZ_ERR_BAD_CODE: return "damaged data: an invalid code";
        case TQZ_ERR_DAMAGED: return "damaged compressed data";
        case TQZ_ERR_CRC: return "CRC-32 mismatch";
        case TQZ_ERR_DESCRIPTOR: return "the data descriptor disagrees with the data";
        case TQZ_ERR_OVERLAP: return "the entry's data overlap another entry's";
        case TQZ_ERR_UNDELIMITED: return "the end of the entry's data cannot be found";
        case TQZ_ERR_CALLBACK: return "the read callback failed";
        default: return "unknown error";
    }
}

extern "C" const char* tqz_version(void) {
    // The compiler joins adjacent literals into one string: parts 1, 2 and 3 would give "1.2.3".
    return TQZIP_NUMBER_TEXT(TQZIP_VERSION_MAJOR) "." TQZIP_NUMBER_TEXT(TQZIP_VERSION_MINOR) "." TQZIP_NUMBER_TEXT(
        TQZIP_VERSION_PATCH);
}
