"""Where an entry is extracted to: always inside the target folder."""

import os

from . import _errors


def target_path(root, name):
    """The path under the folder root for an entry named name ("/" between
    folders). Empty and "." parts are dropped. A name that is absolute or
    has a ".." part is refused, and so is one whose place, once the links
    already in root are followed, lies outside root: UnsafeEntryName."""
    parts = name.split("/")
    if name.startswith("/") or ".." in parts:
        raise _errors.UnsafeEntryName("%s: the name leads outside the target folder" % name)
    parts = [part for part in parts if part not in ("", ".")]
    path = os.path.join(root, *parts)
    real_root = os.path.realpath(root)
    if os.path.commonpath([real_root, os.path.realpath(path)]) != real_root:
        raise _errors.UnsafeEntryName("%s: a link in the target folder leads outside it" % name)
    return path
