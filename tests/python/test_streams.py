"""The archive and its streams: opening, reading in pieces, closing, and
the errors of each step."""

import io
import os
import tempfile
import unittest
import zipfile

import tqzip

import support


class Streams(unittest.TestCase):
    def setUp(self):
        self.data = support.sample_archive()
        self.expected = {name: content for name, _, content in support.SAMPLE_ENTRIES}

    def test_pieces_of_any_size_give_the_whole(self):
        with tqzip.ZipFile(io.BytesIO(self.data)) as archive:
            for name in ("docs/deflated.txt", "docs/bzip2.bin", "lzma.txt"):
                for piece in (1, 7, 4096, 1 << 20):
                    with self.subTest(name=name, piece=piece), archive.open(name) as stream:
                        self.assertIsInstance(stream, io.BufferedReader)
                        pieces = iter(lambda: stream.read(piece), b"")
                        self.assertEqual(b"".join(pieces), self.expected[name])

    def test_a_path_and_a_file_object_give_the_same(self):
        with tempfile.NamedTemporaryFile(suffix=".zip") as file:
            file.write(self.data)
            file.flush()
            with tqzip.ZipFile(file.name) as by_path:
                file.seek(0)
                with tqzip.ZipFile(file) as by_object:
                    for name in self.expected:
                        self.assertEqual(by_path.read(name), by_object.read(name))
            self.assertEqual(tqzip.ZipFile(file.name).open("stored.txt").read(), self.expected["stored.txt"])

    def test_closing_the_archive_closes_its_streams(self):
        archive = tqzip.ZipFile(io.BytesIO(self.data))
        stream = archive.open("docs/deflated.txt")
        stream.read(10)
        archive.close()
        archive.close()
        self.assertTrue(stream.closed)
        with self.assertRaises(ValueError):
            stream.read()
        with self.assertRaises(ValueError):
            archive.read("stored.txt")

    def test_is_zipfile_keeps_the_position(self):
        file = io.BytesIO(b"xx" + self.data)
        file.seek(2)
        self.assertTrue(tqzip.is_zipfile(io.BytesIO(self.data)))
        self.assertFalse(tqzip.is_zipfile(io.BytesIO(b"no archive here" * 20)))
        file.seek(5)
        tqzip.is_zipfile(file)
        self.assertEqual(file.tell(), 5)
        self.assertFalse(tqzip.is_zipfile(os.path.join(support.FIXTURES, "no such archive.zip")))

    def test_errors(self):
        with self.assertRaises(FileNotFoundError):
            tqzip.ZipFile(os.path.join(support.FIXTURES, "no such archive.zip"))
        with self.assertRaises(tqzip.BadZipFile) as raised:
            tqzip.ZipFile(io.BytesIO(b"this is no archive at all" * 10))
        self.assertIsInstance(raised.exception, zipfile.BadZipFile)
        self.assertEqual(raised.exception.code, -4)
        self.assertEqual(str(raised.exception), "the archive: " + tqzip._library.strerror(-4))
        with tqzip.ZipFile(io.BytesIO(self.data)) as archive:
            with self.assertRaises(KeyError):
                archive.getinfo("missing")
            with self.assertRaises(KeyError):
                archive.read("missing")
            with self.assertRaises(ValueError):
                archive.open("stored.txt", "w")
        with self.assertRaises(ValueError):
            tqzip.ZipFile(io.BytesIO(self.data), "a")


if __name__ == "__main__":
    unittest.main()
