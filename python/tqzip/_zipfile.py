"""ZipFile: an archive opened for reading, with the reading side of
zipfile.ZipFile's interface."""

import ctypes
import io
import os
import shutil
import threading
import weakref

from . import _errors
from . import _library
from ._entry_stream import EntryStream
from ._info import ZipInfo
from ._target_path import target_path

# The buffer of the streams that open() gives.
_BUFFER_SIZE = 64 * 1024


def _open_handle(source):
    """Opens the library's archive handle on a path or a binary file object.
    Gives the handle and the bytes it reads from (None for a path), which
    must be kept alive as long as the handle."""
    error = ctypes.c_int(0)
    if isinstance(source, (str, bytes, os.PathLike)):
        # Python's own open gives the usual OSError for a missing or
        # unreadable path, before the library is asked.
        with open(source, "rb"):
            pass
        handle = _library.lib.tqz_open_file(os.fsencode(source), ctypes.byref(error))
        data = None
    else:
        data = source.read()
        if not isinstance(data, bytes):
            raise TypeError("the file object must be opened in binary mode")
        handle = _library.lib.tqz_open_memory(data, len(data), ctypes.byref(error))
    if not handle:
        _errors.raise_for(error.value, "the archive")
    return handle, data


class ZipFile:
    """An archive read through libtqzip. file is a path or a binary file
    object, which is read whole into memory. Only mode "r" is supported.

    Entries come in the archive's order; where names repeat, getinfo(),
    open() and read() by name take the last. A stream from open() keeps
    its archive open; close() closes the archive and its streams."""

    def __init__(self, file, mode="r", *args, **kwargs):
        if mode != "r":
            raise ValueError("tqzip reads archives only: mode must be 'r'")
        self.filename = os.fsdecode(file) if isinstance(file, (str, bytes, os.PathLike)) else getattr(file, "name", None)
        self.mode = mode
        self.comment = b""
        self._handle = None
        self._streams = weakref.WeakSet()
        self._lock = threading.Lock()
        self._handle, self._data = _open_handle(file)
        self._entries = self._read_index()
        self._by_name = {entry.filename: entry for entry in self._entries}

    def _read_index(self):
        count = _library.lib.tqz_entry_count(self._handle)
        entries = []
        info = _library.Info()
        for index in range(count):
            code = _library.lib.tqz_entry_info(self._handle, index, ctypes.byref(info))
            if code != _library.OK:
                _errors.raise_for(code, "entry %d" % index)
            entries.append(ZipInfo.from_library(index, info))
        return entries

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def __del__(self):
        self.close()

    def close(self):
        """Closes the archive and every stream still open on it."""
        if getattr(self, "_handle", None) is None:
            return
        for stream in list(self._streams):
            stream.close()
        _library.lib.tqz_close(self._handle)
        self._handle = None
        self._data = None

    def _check_open(self):
        if self._handle is None:
            raise ValueError("Attempt to use ZIP archive that was already closed")

    def infolist(self):
        """The entries, as ZipInfo objects, in the archive's order."""
        return list(self._entries)

    def namelist(self):
        """The entries' names, in the archive's order."""
        return [entry.filename for entry in self._entries]

    def getinfo(self, name):
        """The ZipInfo of the entry named name; KeyError if there is none."""
        entry = self._by_name.get(name)
        if entry is None:
            raise KeyError("There is no item named %r in the archive" % name)
        return entry

    def _entry(self, member):
        if isinstance(member, ZipInfo) and member._index is not None:
            return member
        # A name, or an entry's info of another archive or of zipfile.
        return self.getinfo(getattr(member, "filename", member))

    def open(self, name, mode="r", pwd=None):
        """The entry's bytes as a binary readable stream (io.BufferedReader).
        name is a name or a ZipInfo. pwd is accepted for zipfile's sake; the
        library reads no encrypted entries."""
        if mode != "r":
            raise ValueError("tqzip reads archives only: mode must be 'r'")
        self._check_open()
        entry = self._entry(name)
        error = ctypes.c_int(0)
        with self._lock:
            handle = _library.lib.tqz_entry_open(self._handle, entry._index, ctypes.byref(error))
        if not handle:
            _errors.raise_for(error.value, entry.filename)
        stream = EntryStream(handle, entry.filename, self)
        self._streams.add(stream)
        return io.BufferedReader(stream, _BUFFER_SIZE)

    def read(self, name, pwd=None):
        """The entry's bytes."""
        with self.open(name, pwd=pwd) as stream:
            return stream.read()

    def testzip(self):
        """Reads every entry, checking its data and CRC-32: the name of the
        first one that fails, or None."""
        self._check_open()
        for entry in self._entries:
            try:
                with self.open(entry) as stream:
                    while stream.read(_BUFFER_SIZE):
                        pass
            except _errors.BadZipFile:
                return entry.filename
        return None

    def extract(self, member, path=None, pwd=None):
        """Writes the entry under the folder path (the current one by
        default) and gives the path written. A name that would lead outside
        path raises UnsafeEntryName. A link is written as a file holding its
        target, as zipfile does."""
        entry = self._entry(member)
        root = os.getcwd() if path is None else os.fspath(path)
        return self._write(entry, target_path(root, entry.filename))

    def extractall(self, path=None, members=None, pwd=None):
        """Writes the entries (all, or the names or ZipInfos in members)
        under the folder path. Every name is checked before anything is
        written: if one would lead outside path, UnsafeEntryName is raised
        and nothing is extracted."""
        self._check_open()
        root = os.getcwd() if path is None else os.fspath(path)
        chosen = self._entries if members is None else [self._entry(m) for m in members]
        targets = [(entry, target_path(root, entry.filename)) for entry in chosen]
        for entry, target in targets:
            self._write(entry, target)

    def _write(self, entry, target):
        if entry.is_dir():
            os.makedirs(target, exist_ok=True)
            return target
        os.makedirs(os.path.dirname(target), exist_ok=True)
        with self.open(entry) as source:
            try:
                with open(target, "wb") as out:
                    shutil.copyfileobj(source, out, _BUFFER_SIZE)
            except BaseException:
                os.unlink(target)
                raise
        return target

    def printdir(self, file=None):
        """Prints a table of the entries: name, modification time, size."""
        print("%-46s %19s %12s" % ("File Name", "Modified    ", "Size"), file=file)
        for entry in self._entries:
            when = "%d-%02d-%02d %02d:%02d:%02d" % entry.date_time[:6]
            print("%-46s %s %12d" % (entry.filename, when, entry.file_size), file=file)


def is_zipfile(filename):
    """True if libtqzip can open filename (a path or a binary file object,
    whose position is kept) as an archive."""
    try:
        if isinstance(filename, (str, bytes, os.PathLike)):
            ZipFile(filename).close()
        else:
            position = filename.tell()
            try:
                ZipFile(filename).close()
            finally:
                filename.seek(position)
    except (OSError, _errors.BadZipFile):
        return False
    return True
