#!/usr/bin/env bash
# tqunzip in a real terminal (tmux): the question about existing files,
# answered n, y, A (also across archives), N and with a wrong letter, in
# order on four threads, and
# the progress bar drawn on standard error while a pipe holds the entry back.
#
#   terminal_test.sh TQUNZIP MKZIP
#
# Exits 77 (skipped) when tmux is not installed.
set -euo pipefail
tqunzip=$(realpath "$1")
mkzip=$(realpath "$2")
command -v tmux >/dev/null || { echo "tmux is not installed"; exit 77; }

work=$(mktemp -d)
# Each run gets a server of its own: a server just told to end may still
# hold its socket when the next one starts.
runs=0
socket=$work/tmux.0
source "$(dirname "${BASH_SOURCE[0]}")/tmux_screen.sh"
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
# run COMMAND: in a fresh terminal of 120 by 30, in the work folder.
run() {
  tmux -S "$socket" kill-server 2>/dev/null || true
  runs=$((runs + 1))
  socket=$work/tmux.$runs
  tmux -S "$socket" new-session -d -x 120 -y 30 -s t \
    "cd '$work' && export LC_ALL=C.UTF-8 && $1; echo EXIT=\$?; sleep 60"
}
expect_file() { [ "$(cat "$work/out/$1")" = "$2" ] || fail "out/$1 holds '$(cat "$work/out/$1")', not '$2'"; }
fresh_out() {
  rm -rf "$work/out" && mkdir "$work/out"
  for n in a b c d e; do echo "old $n" >"$work/out/$n.txt"; done
}

mkdir "$work/src"
for n in a b c d e; do echo "new $n" >"$work/src/$n.txt"; done
"$mkzip" -m stored "$work/five.zip" "$work"/src/{a,b,c,d,e}.txt

# --- n, a wrong letter, y, then A: the rest replaced without a question
fresh_out
run "'$tqunzip' five.zip -d out"
wait_for "replace out/a.txt? [y]es, [n]o, [A]ll, [N]one:"
keys n Enter
wait_for "replace out/b.txt?"
keys x Enter
wait_for "error: invalid response [x]"
keys y Enter
wait_for "replace out/c.txt?"
keys A Enter
wait_for "EXIT=0"
expect_file a.txt "old a"
for n in b c d e; do expect_file $n.txt "new $n"; done
screen | grep -qF "replace out/d.txt" && fail "asked about d.txt after A"

# --- four threads: the files that are not there are made meanwhile, and the
# questions come in the archive's order
fresh_out
rm "$work"/out/{a,c,e}.txt
run "'$tqunzip' --jobs 4 five.zip -d out"
wait_for "replace out/b.txt? [y]es, [n]o, [A]ll, [N]one:"
screen | grep -qF "replace out/d.txt" && fail "asked about d.txt before b.txt was answered"
keys n Enter
wait_for "replace out/d.txt?"
keys y Enter
wait_for "EXIT=0"
for n in a c d e; do expect_file $n.txt "new $n"; done
expect_file b.txt "old b"

# --- N: this file and every later one kept, without a message
fresh_out
run "'$tqunzip' five.zip -d out"
wait_for "replace out/a.txt?"
keys N Enter
wait_for "EXIT=0"
for n in a b c d e; do expect_file $n.txt "old $n"; done
screen | grep -qF "exists already" && fail "a file kept by N was reported"

# --- several archives: an A in the first holds for the second
fresh_out
cp "$work/five.zip" "$work/five-again.zip"
run "'$tqunzip' 'five*.zip' -d out"
wait_for "replace out/a.txt?"
keys A Enter
wait_for "EXIT=0"
for n in a b c d e; do expect_file $n.txt "new $n"; done
[ "$(screen | grep -cF "replace out/")" = 1 ] || fail "asked again after A, in the second archive"
screen | grep -qF "Archive:  five-again.zip" || fail "the second archive was not named"
rm "$work/five-again.zip"

# --- input that is not the terminal: no question, the file kept and reported
fresh_out
run "'$tqunzip' five.zip -d out a.txt </dev/null"
wait_for "EXIT=1"
screen | grep -qF "replace out/" && fail "asked a question with input from /dev/null"
screen | grep -qF "out/a.txt exists already; kept" || fail "the kept file was not reported"

# --- the progress bar, while a slow reader holds the pipe's output back
head -c 3000000 /dev/zero | tr '\0' 'z' >"$work/src/big.bin"
"$mkzip" -m shrink "$work/big.zip" "$work/src/big.bin"
run "'$tqunzip' -p big.zip | { sleep 3; wc -c; }"
wait_for "% big.bin"
screen | grep -qE '^\[#* *\] [0-9]+% big\.bin$' || { fail "no bar line"; screen >&2; }
wait_for "EXIT=0"
screen | grep -qF "3000000" || fail "the pipe did not get the whole entry"
screen | grep -qF "% big.bin" && fail "the bar was not erased at the entry's end"

# --- quiet: no bar
run "'$tqunzip' -q -p big.zip | { sleep 2; wc -c; }"
sleep 1
screen | grep -qF "%" && fail "a bar under -q"
wait_for "EXIT=0"

if [ "$failures" -gt 0 ]; then echo "$failures failures"; exit 1; fi
echo "terminal: question and progress bar as expected"
