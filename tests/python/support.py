"""What the Python tests of tqzip share: the fixtures, tqunzip, archives
made with zipfile."""

import glob
import io
import json
import os
import subprocess
import zipfile

# Set by ctest: the fixtures' folder and the built tqunzip. The module
# itself is found through PYTHONPATH, the library through TQZIP_LIBRARY.
FIXTURES = os.environ["ZELK_FIXTURES"]
TQUNZIP = os.environ["TQUNZIP"]


def legacy_archives():
    return sorted(glob.glob(os.path.join(FIXTURES, "legacy", "*.[zZ][iI][pP]")))


def damaged(name):
    return os.path.join(FIXTURES, "damaged", name)


def tqunzip_names(archive):
    """The entries' names as tqunzip lists them."""
    listing = subprocess.run([TQUNZIP, "-l", "--json", archive], capture_output=True, check=True)
    return [entry["name"] for entry in json.loads(listing.stdout)["entries"]]


def tqunzip_bytes(archive, name):
    """What tqunzip -p writes for the entry named name."""
    return subprocess.run([TQUNZIP, "-p", archive, name], capture_output=True, check=True).stdout


class _Unseekable(io.RawIOBase):
    """A write-only stream without tell or seek: zipfile then puts each
    entry's sizes in a data descriptor after its data."""

    def __init__(self, sink):
        self._sink = sink

    def writable(self):
        return True

    def write(self, data):
        return self._sink.write(data)


# Entries of every method zipfile writes, a folder, a name in UTF-8 and an
# empty file: (name, method, bytes); a name ending in "/" is a folder.
SAMPLE_ENTRIES = [
    ("stored.txt", zipfile.ZIP_STORED, b"stored bytes\n" * 40),
    ("docs/", zipfile.ZIP_STORED, b""),
    ("docs/deflated.txt", zipfile.ZIP_DEFLATED, b"In the beginning was the Word. " * 500),
    ("docs/bzip2.bin", zipfile.ZIP_BZIP2, bytes(range(256)) * 300),
    ("lzma.txt", zipfile.ZIP_LZMA, b"lzma " * 3000),
    ("Evangelium podle Jana – Ин 1.txt", zipfile.ZIP_DEFLATED, "Вначале было Слово".encode() * 50),
    ("empty", zipfile.ZIP_STORED, b""),
]


def sample_archive(descriptors=False):
    """The bytes of an archive of SAMPLE_ENTRIES written by zipfile; with
    descriptors, each entry's sizes follow its data."""
    out = io.BytesIO()
    target = _Unseekable(out) if descriptors else out
    with zipfile.ZipFile(target, "w") as archive:
        for name, method, data in SAMPLE_ENTRIES:
            info = zipfile.ZipInfo(name, (2024, 5, 17, 13, 45, 36))
            info.compress_type = method
            info.external_attr = (0o40755 if name.endswith("/") else 0o100644) << 16
            archive.writestr(info, data)
    return out.getvalue()
