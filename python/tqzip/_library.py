"""The C library libtqzip, loaded through ctypes, and its functions' types."""

import ctypes
import os

# The library is found by its soname, as the dynamic linker finds any
# installed library. TQZIP_LIBRARY names another file instead (the tests use
# it to run against the library of a build folder).
LIBRARY_ENV = "TQZIP_LIBRARY"
SONAME = "libtqzip.so.1"


class Info(ctypes.Structure):
    """struct tqz_info: one entry's facts."""

    _fields_ = [
        ("name", ctypes.c_char_p),
        ("method", ctypes.c_uint32),
        ("flags", ctypes.c_uint32),
        ("compressed_size", ctypes.c_uint64),
        ("uncompressed_size", ctypes.c_uint64),
        ("crc32", ctypes.c_uint32),
        ("dos_time", ctypes.c_uint32),
        ("unix_time", ctypes.c_int64),
        ("mode", ctypes.c_uint32),
        ("kind", ctypes.c_int),
    ]


KIND_FILE = 0
KIND_FOLDER = 1
KIND_LINK = 2

OK = 0
ERR_NO_MEMORY = -2

_handle = ctypes.c_void_p
_error_out = ctypes.POINTER(ctypes.c_int)

_PROTOTYPES = {
    "tqz_open_file": (_handle, [ctypes.c_char_p, _error_out]),
    "tqz_open_memory": (_handle, [ctypes.c_void_p, ctypes.c_size_t, _error_out]),
    "tqz_close": (None, [_handle]),
    "tqz_entry_count": (ctypes.c_int64, [_handle]),
    "tqz_entry_info": (ctypes.c_int, [_handle, ctypes.c_int64, ctypes.POINTER(Info)]),
    "tqz_entry_open": (_handle, [_handle, ctypes.c_int64, _error_out]),
    "tqz_read": (ctypes.c_int64, [_handle, ctypes.c_void_p, ctypes.c_size_t]),
    "tqz_entry_close": (None, [_handle]),
    "tqz_strerror": (ctypes.c_char_p, [ctypes.c_int]),
    "tqz_version": (ctypes.c_char_p, []),
}


def _load():
    lib = ctypes.CDLL(os.environ.get(LIBRARY_ENV) or SONAME)
    for name, (restype, argtypes) in _PROTOTYPES.items():
        function = getattr(lib, name)
        function.restype = restype
        function.argtypes = argtypes
    return lib


lib = _load()


def strerror(code):
    """The library's English words for an error code."""
    return lib.tqz_strerror(code).decode("utf-8", "replace")


def version():
    """The library's version, e.g. "1.0.0"."""
    return lib.tqz_version().decode("ascii")
