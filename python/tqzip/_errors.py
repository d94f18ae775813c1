"""The exceptions of tqzip, and the library's error codes turned into them."""

import zipfile

from . import _library


class BadZipFile(zipfile.BadZipFile):
    """The archive or an entry's data cannot be read.

    code is the library's error code (negative), or None for the module's
    own refusals; the message is the library's own words for it."""

    def __init__(self, message, code=None):
        super().__init__(message)
        self.code = code


class UnsafeEntryName(BadZipFile):
    """Extracting the entry would write outside the target folder: its name
    is absolute or climbs out through "..", or a folder on its way is a link
    that leads elsewhere. Nothing of the archive is written."""


def raise_for(code, subject):
    """Raises the exception for a library error code; subject names what
    failed (the archive, or an entry) for the message."""
    message = "%s: %s" % (subject, _library.strerror(code))
    if code == _library.ERR_NO_MEMORY:
        raise MemoryError(message)
    raise BadZipFile(message, code)
