"""tqzip: reading ZIP archives through libtqzip, the extractor of the
PKZIP 1.x era's methods (stored, shrunk, reduced, imploded) and of the later
ones (deflate, bzip2, LZMA, Zstandard, xz).

It follows zipfile's interface for reading, so that a script switches with
its import alone:

    import tqzip as zipfile

    with zipfile.ZipFile("old.zip") as archive:
        for info in archive.infolist():
            print(info.filename, info.file_size, info.date_time)
        data = archive.read("README.TXT")

The library is loaded by its soname, libtqzip.so.1; the environment
variable TQZIP_LIBRARY names another file to load instead.
"""

from ._errors import BadZipFile, UnsafeEntryName
from ._info import ZipInfo
from ._library import version
from ._zipfile import ZipFile, is_zipfile

BadZipfile = BadZipFile
error = BadZipFile

# Compression methods, by the numbers the archives store. The first four
# are zipfile's names.
ZIP_STORED = 0
ZIP_DEFLATED = 8
ZIP_BZIP2 = 12
ZIP_LZMA = 14
ZIP_SHRUNK = 1
ZIP_REDUCED1 = 2
ZIP_REDUCED2 = 3
ZIP_REDUCED3 = 4
ZIP_REDUCED4 = 5
ZIP_IMPLODED = 6
ZIP_ZSTANDARD = 93
ZIP_XZ = 95

__version__ = version()

__all__ = [
    "BadZipFile", "BadZipfile", "error", "UnsafeEntryName", "ZipFile", "ZipInfo",
    "is_zipfile", "version",
    "ZIP_STORED", "ZIP_DEFLATED", "ZIP_BZIP2", "ZIP_LZMA", "ZIP_SHRUNK", "ZIP_REDUCED1",
    "ZIP_REDUCED2", "ZIP_REDUCED3", "ZIP_REDUCED4", "ZIP_IMPLODED", "ZIP_ZSTANDARD", "ZIP_XZ",
]
