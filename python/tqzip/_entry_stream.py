"""The bytes of one entry as a raw binary stream, read through tqz_read."""

import ctypes
import io

from . import _errors
from . import _library

# readall() asks the library for this much at a time.
_PIECE = 256 * 1024


class EntryStream(io.RawIOBase):
    """A readable, unseekable stream of an entry's decoded bytes. The entry's
    CRC-32 is checked at its end: the read that reaches the end of a
    damaged entry raises BadZipFile instead of giving the end."""

    def __init__(self, handle, name, archive):
        super().__init__()
        self._handle = handle
        # The archive stays open while one of its streams is: the library
        # closes entries before their archive.
        self._archive = archive
        self.name = name

    def readable(self):
        return True

    def readinto(self, buffer):
        self._check_open()
        view = memoryview(buffer).cast("B")
        if len(view) == 0:
            return 0
        target = (ctypes.c_char * len(view)).from_buffer(view)
        given = _library.lib.tqz_read(self._handle, target, len(view))
        if given < 0:
            _errors.raise_for(given, self.name)
        return given

    def readall(self):
        pieces = bytearray()
        piece = bytearray(_PIECE)
        while True:
            given = self.readinto(piece)
            if not given:
                return bytes(pieces)
            pieces += memoryview(piece)[:given]

    def close(self):
        if self._handle is not None:
            _library.lib.tqz_entry_close(self._handle)
            self._handle = None
            self._archive._streams.discard(self)
            self._archive = None
        super().close()

    def _check_open(self):
        if self._handle is None:
            raise ValueError("I/O operation on closed file.")
