#!/usr/bin/env bash
# The example lists an archive as tqunzip sees it and prints an entry's
# bytes as tqunzip -p does.
#   example_test.sh LIST_AND_PRINT TQUNZIP ARCHIVE INDEX NAME
set -euo pipefail
example=$1 tqunzip=$2 archive=$3 index=$4 name=$5
listing=$("$example" "$archive")
grep -q " $name\$" <<<"$listing" || { echo "the listing lacks $name:"; echo "$listing"; exit 1; }
cmp <("$example" "$archive" "$index" 2>/dev/null) <("$tqunzip" -p "$archive" "$name")
if "$example" "$archive.missing" 2>/dev/null; then echo "a missing archive is listed"; exit 1; fi
