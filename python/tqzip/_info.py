"""ZipInfo: one entry's facts, with the attributes of zipfile.ZipInfo."""

import stat

from . import _library

# zipfile keeps Unix file types and permissions in the high 16 bits of
# external_attr, and the DOS folder bit in the low ones.
_DOS_FOLDER = 0x10
_UNIX_SYSTEM = 3
_FILE_TYPES = {
    _library.KIND_FILE: stat.S_IFREG,
    _library.KIND_FOLDER: stat.S_IFDIR,
    _library.KIND_LINK: stat.S_IFLNK,
}


def dos_date_time(dos):
    """The (year, month, day, hour, minute, second) of a DOS date and time
    (date in the high 16 bits)."""
    date, time = dos >> 16, dos & 0xFFFF
    return ((date >> 9) + 1980, (date >> 5) & 0xF, date & 0x1F,
            time >> 11, (time >> 5) & 0x3F, (time & 0x1F) * 2)


class ZipInfo:
    """An entry of an archive. The library's facts are filename, file_size,
    compress_size, compress_type, CRC, date_time, flag_bits and
    external_attr (the Unix mode and type in its high 16 bits), as zipfile
    has them; and beside them mtime (seconds since 1970, UTC)."""

    __slots__ = ("filename", "orig_filename", "date_time", "compress_type", "CRC",
                 "compress_size", "file_size", "flag_bits", "external_attr",
                 "create_system", "comment", "extra", "mtime", "_index")

    def __init__(self, filename="NoName", date_time=(1980, 1, 1, 0, 0, 0)):
        self.filename = filename
        self.orig_filename = filename
        self.date_time = date_time
        self.compress_type = 0
        self.CRC = 0
        self.compress_size = 0
        self.file_size = 0
        self.flag_bits = 0
        self.external_attr = 0
        self.create_system = _UNIX_SYSTEM
        self.comment = b""
        self.extra = b""
        self.mtime = 0
        self._index = None

    @classmethod
    def from_library(cls, index, info):
        name = info.name.decode("utf-8", "surrogateescape")
        entry = cls(name, dos_date_time(info.dos_time))
        entry.compress_type = info.method
        entry.CRC = info.crc32
        entry.compress_size = info.compressed_size
        entry.file_size = info.uncompressed_size
        entry.flag_bits = info.flags
        entry.external_attr = (_FILE_TYPES.get(info.kind, stat.S_IFREG) | info.mode) << 16
        if info.kind == _library.KIND_FOLDER:
            entry.external_attr |= _DOS_FOLDER
        entry.mtime = info.unix_time
        entry._index = index
        return entry

    def is_dir(self):
        """True for a folder entry (its name ends in "/")."""
        return self.filename.endswith("/")

    def __repr__(self):
        return "<ZipInfo filename=%r compress_type=%d file_size=%d compress_size=%d>" % (
            self.filename, self.compress_type, self.file_size, self.compress_size)
