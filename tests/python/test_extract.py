"""Extraction never writes outside the target folder: escaping names are
refused before anything is written."""

import io
import os
import tempfile
import unittest
import zipfile

import tqzip

import support


def archive_of(*names):
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w") as archive:
        for name in names:
            # writestr would keep these names as given; ZipInfo keeps "../".
            archive.writestr(zipfile.ZipInfo(name), b"payload of " + name.encode())
    return io.BytesIO(out.getvalue())


def tree(root):
    return sorted(os.path.relpath(os.path.join(folder, name), root)
                  for folder, folders, files in os.walk(root) for name in folders + files)


class Extract(unittest.TestCase):
    def setUp(self):
        scratch = tempfile.TemporaryDirectory()
        self.addCleanup(scratch.cleanup)
        self.scratch = scratch.name
        self.target = os.path.join(self.scratch, "target")
        os.mkdir(self.target)

    def test_escaping_names_are_refused_and_nothing_is_written(self):
        for name in ["../x", "/tmp/absolute-x", "a/../../x", "a/b/../../../x", ".."]:
            with self.subTest(name=name), tqzip.ZipFile(archive_of("first.txt", name, "last.txt")) as archive:
                with self.assertRaises(tqzip.UnsafeEntryName) as raised:
                    archive.extractall(self.target)
                self.assertIsInstance(raised.exception, zipfile.BadZipFile)
                self.assertIn(name, str(raised.exception))
                with self.assertRaises(tqzip.UnsafeEntryName):
                    archive.extract(name, self.target)
                self.assertEqual(tree(self.target), [])
                self.assertEqual(tree(self.scratch), ["target"])

    def test_the_damaged_suites_unsafe_names_are_refused(self):
        with tqzip.ZipFile(support.damaged("unsafe_names.zip")) as archive:
            with self.assertRaises(tqzip.UnsafeEntryName):
                archive.extractall(self.target)
        self.assertEqual(tree(self.scratch), ["target"])

    def test_a_link_in_the_target_that_leads_out_is_not_followed(self):
        outside = os.path.join(self.scratch, "outside")
        os.mkdir(outside)
        os.symlink(outside, os.path.join(self.target, "link"))
        with tqzip.ZipFile(archive_of("link/x")) as archive:
            with self.assertRaises(tqzip.UnsafeEntryName):
                archive.extractall(self.target)
        self.assertEqual(os.listdir(outside), [])

    def test_harmless_dots_stay_inside(self):
        with tqzip.ZipFile(archive_of("./a.txt", "b//c.txt", "d/./e.txt", "f..g")) as archive:
            archive.extractall(self.target)
            self.assertEqual(archive.extract("f..g", os.path.join(self.target, "again")),
                             os.path.join(self.target, "again", "f..g"))
        self.assertEqual(tree(self.target), ["a.txt", "again", "again/f..g", "b", "b/c.txt", "d", "d/e.txt", "f..g"])
        with open(os.path.join(self.target, "b", "c.txt"), "rb") as written:
            self.assertEqual(written.read(), b"payload of b//c.txt")

    def test_a_damaged_entry_leaves_no_file(self):
        with tqzip.ZipFile(support.damaged("flip_stored.zip")) as archive:
            with self.assertRaises(tqzip.BadZipFile):
                archive.extractall(self.target)
        self.assertEqual(tree(self.target), [])


if __name__ == "__main__":
    unittest.main()
