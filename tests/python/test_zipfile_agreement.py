"""Archives written by zipfile read the same through tqzip, and a script
written for zipfile runs unchanged with "import tqzip as zipfile"."""

import contextlib
import io
import os
import tempfile
import unittest
import zipfile

import tqzip

import support

# A script as one would write it for zipfile. It is run once with zipfile
# and once with tqzip in its place; what it prints must be the same.
SCRIPT = '''
with zipfile.ZipFile(path) as archive:
    for info in archive.infolist():
        print(info.filename, info.file_size, info.compress_size, info.compress_type,
              "%08x" % info.CRC, info.date_time, info.is_dir(), info.external_attr >> 16)
        with archive.open(info) as stream:
            print(stream.readline()[:40], len(stream.read()))
    print(archive.namelist())
    print(archive.getinfo("lzma.txt").file_size, len(archive.read("docs/bzip2.bin")))
    print(archive.testzip())
    archive.extractall(out)
    print(os.path.relpath(archive.extract("docs/deflated.txt", out + "/again"), out))
for folder, folders, files in sorted(os.walk(out)):
    for name in sorted(files):
        with open(os.path.join(folder, name), "rb") as written:
            print(os.path.relpath(os.path.join(folder, name), out), len(written.read()))
print(zipfile.is_zipfile(path), zipfile.ZIP_STORED, zipfile.ZIP_DEFLATED, zipfile.ZIP_BZIP2, zipfile.ZIP_LZMA)
try:
    zipfile.ZipFile(io.BytesIO(b"not an archive"))
except zipfile.BadZipFile:
    print("refused")
'''


def run_script(module, path, out):
    printed = io.StringIO()
    with contextlib.redirect_stdout(printed):
        exec(SCRIPT, {"zipfile": module, "path": path, "out": out, "io": io, "os": os})
    return printed.getvalue()


class ZipfileAgreement(unittest.TestCase):
    def test_every_method_zipfile_writes_reads_back(self):
        for descriptors in (False, True):
            data = support.sample_archive(descriptors)
            with self.subTest(descriptors=descriptors), tqzip.ZipFile(io.BytesIO(data)) as ours, \
                    zipfile.ZipFile(io.BytesIO(data)) as theirs:
                self.assertEqual(ours.namelist(), [name for name, _, _ in support.SAMPLE_ENTRIES])
                for (name, method, content), info in zip(support.SAMPLE_ENTRIES, ours.infolist()):
                    self.assertEqual(ours.read(name), content, name)
                    self.assertEqual(info.compress_type, method)
                    expected = theirs.getinfo(name)
                    self.assertEqual((info.file_size, info.compress_size, info.CRC, info.date_time),
                                     (expected.file_size, expected.compress_size, expected.CRC,
                                      expected.date_time), name)

    def test_a_zipfile_script_runs_unchanged(self):
        with tempfile.TemporaryDirectory() as scratch:
            path = os.path.join(scratch, "sample.zip")
            with open(path, "wb") as out:
                out.write(support.sample_archive())
            expected = run_script(zipfile, path, os.path.join(scratch, "zipfile"))
            got = run_script(tqzip, path, os.path.join(scratch, "tqzip"))
        self.assertIn("docs/deflated.txt", expected)
        self.assertEqual(got, expected)


if __name__ == "__main__":
    unittest.main()
