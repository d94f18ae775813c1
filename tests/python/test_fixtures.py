"""The legacy fixtures read through tqzip: each entry's bytes are what
tqunzip -p gives, and the facts and the readable bytes are what zipfile
gives. The damaged fixtures: testzip and read name the damage."""

import os
import unittest
import zipfile
import zlib

import tqzip

import support

# zipfile decodes these methods itself.
ZIPFILE_METHODS = {zipfile.ZIP_STORED, zipfile.ZIP_DEFLATED, zipfile.ZIP_BZIP2, zipfile.ZIP_LZMA}


def facts(info):
    return (info.filename, info.file_size, info.compress_size, info.compress_type,
            info.CRC, info.date_time, info.is_dir())


class LegacyFixtures(unittest.TestCase):
    def test_every_entry_is_what_tqunzip_gives(self):
        archives = support.legacy_archives()
        self.assertGreaterEqual(len(archives), 20)
        for path in archives:
            with self.subTest(archive=os.path.basename(path)), tqzip.ZipFile(path) as archive:
                self.assertEqual(archive.namelist(), support.tqunzip_names(path))
                for info in archive.infolist():
                    data = archive.read(info.filename)
                    self.assertEqual(data, support.tqunzip_bytes(path, info.filename), info.filename)
                    self.assertEqual((len(data), zlib.crc32(data)), (info.file_size, info.CRC))
                self.assertIsNone(archive.testzip())

    def test_facts_and_readable_bytes_agree_with_zipfile(self):
        compared = 0
        for path in support.legacy_archives():
            with self.subTest(archive=os.path.basename(path)), \
                    tqzip.ZipFile(path) as ours, zipfile.ZipFile(path) as theirs:
                self.assertEqual([facts(i) for i in ours.infolist()], [facts(i) for i in theirs.infolist()])
                for info in theirs.infolist():
                    if info.compress_type in ZIPFILE_METHODS:
                        self.assertEqual(ours.read(info.filename), theirs.read(info))
                        compared += 1
        self.assertGreater(compared, 0)


class DamagedFixtures(unittest.TestCase):
    # The archive, the first entry that fails, and the library's error code.
    CASES = [
        ("flip_stored.zip", "data.txt", -13),             # CRC-32 mismatch
        ("flip_shrunk.zip", "data.txt", -13),
        ("flip_imploded6.zip", "data.txt", -13),
        ("flip_reduced3.zip", "data.txt", -9),            # the data end too soon
        ("cut_stored.zip", "data.txt", -9),
        ("cut_reduced5.zip", "data.txt", -9),
        ("cut_trees_imploded2.zip", "data.txt", -10),     # no tree
        ("imploded_overlong_descriptions.zip", "data.txt", -10),
        ("shrunk_past_13_bits.zip", "data.txt", -11),     # a bad code
        ("unknown_methods.zip", "seven.txt", -6),         # method 7
    ]

    def test_testzip_and_read_name_the_damaged_entry(self):
        for archive_name, bad, code in self.CASES:
            with self.subTest(archive=archive_name), tqzip.ZipFile(support.damaged(archive_name)) as archive:
                self.assertEqual(archive.testzip(), bad)
                with self.assertRaises(tqzip.BadZipFile) as raised:
                    archive.read(bad)
                self.assertIsInstance(raised.exception, zipfile.BadZipFile)
                self.assertEqual(raised.exception.code, code)
                self.assertEqual(str(raised.exception), bad + ": " + tqzip._library.strerror(code))


if __name__ == "__main__":
    unittest.main()
