#!/usr/bin/env bash
# tqunzip stopped mid-entry: Ctrl+C in a real terminal (tmux) on one and on
# four threads, SIGTERM, SIGHUP, and -t and -p, also -p into a pipe that
# nobody reads. Each run ends with status 80 and names the file it cut
# short, which is removed; every other file left behind is whole.
#
# The signal comes while an entry is being written, whatever the machine's
# speed: tqunzip is started stopped (SIGSTOP), let go once the test watches
# its output, stopped again as soon as the output has bytes, sent the
# signal and let go on (SIGCONT), so that it meets the signal in the middle
# of the entry.
#
#   interrupt_test.sh TQUNZIP MKZIP
#
# Exits 77 (skipped) when tmux is not installed.
set -euo pipefail
tqunzip=$(realpath "$1")
mkzip=$(realpath "$2")
command -v tmux >/dev/null || { echo "tmux is not installed"; exit 77; }

work=$(mktemp -d)
# Each run gets a tmux server of its own: a server just told to end may
# still hold its socket when the next one starts.
socket=$work/tmux.0
source "$(dirname "${BASH_SOURCE[0]}")/tmux_screen.sh"
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# Four entries of 30 MB of zeros: about 200 KB each when imploded, and
# tens of milliseconds each to write.
size=30000000
mkdir "$work/src"
head -c $size /dev/zero >"$work/src/z1.bin"
for n in 2 3 4; do ln "$work/src/z1.bin" "$work/src/z$n.bin"; done
(cd "$work/src" && "$mkzip" -m implode6 "$work/four.zip" z1.bin z2.bin z3.bin z4.bin)

# Starts tqunzip stopped, with its process id in the work folder's pid.
cat >"$work/stopped.sh" <<EOF
echo \$\$ >'$work/pid'
kill -STOP \$\$
exec '$tqunzip' "\$@"
EOF

# until_stopped PID: waits until every thread of the process has stopped,
# so that a signal sent now stays pending until it goes on.
until_stopped() {
  for _ in $(seq 200); do
    local running=0 state
    for task in /proc/"$1"/task/*/stat; do
      read -r _ _ state _ <"$task" || continue
      [ "$state" = T ] || running=1
    done
    [ $running = 0 ] && return 0
    sleep 0.01
  done
  echo "FAIL: tqunzip did not stop" >&2
  exit 1
}

# until_bytes PID FILE...: lets the stopped process go on, waits until one
# of the files has bytes, then stops it again; fails when it ends first.
until_bytes() {
  local pid=$1
  shift
  local start=$SECONDS
  kill -CONT "$pid"
  while [ $((SECONDS - start)) -lt 20 ]; do
    for f in "$@"; do
      if [ -s "$f" ]; then
        kill -STOP "$pid"
        until_stopped "$pid"
        return 0
      fi
    done
    kill -0 "$pid" 2>/dev/null || { echo "FAIL: the run ended before $* had bytes" >&2; exit 1; }
  done
  echo "FAIL: $* never had bytes" >&2
  exit 1
}

# until_pending PID: waits until the stopped process holds a signal.
until_pending() {
  for _ in $(seq 200); do
    grep -q '^ShdPnd:.*[1-9a-f]' "/proc/$1/status" && return 0
    sleep 0.05
  done
  echo "FAIL: the signal never reached tqunzip" >&2
  exit 1
}
outputs=("$work"/out/z{1,2,3,4}.bin)

# The process id of the tqunzip started last, once it has stopped itself.
stopped_pid() {
  for _ in $(seq 200); do
    if [ -s "$work/pid" ]; then
      local pid
      pid=$(cat "$work/pid")
      local state=
      read -r _ _ state _ <"/proc/$pid/stat" 2>/dev/null || true
      [ "$state" = T ] && { echo "$pid"; return 0; }
    fi
    sleep 0.05
  done
  echo "FAIL: tqunzip did not start" >&2
  exit 1
}

# expect_cut MESSAGES: the messages name out/z1.bin as removed, and
# nothing in out/ is cut short.
expect_cut() {
  grep -qF "interrupted: the unfinished file out/z1.bin is removed" <<<"$1" || fail "no message for out/z1.bin in: $1"
  [ -e "$work/out/z1.bin" ] && fail "out/z1.bin is still there"
  for f in "$work"/out/*; do
    [ -e "$f" ] || continue
    [ "$(stat -c %s "$f")" = $size ] || fail "$(basename "$f") is left with $(stat -c %s "$f") bytes, without a message"
  done
}


# --- Ctrl+C in a terminal, on one thread and on four
for jobs in 1 4; do
  rm -rf "$work/out" "$work/pid"
  socket=$work/tmux.$jobs
  tmux -S "$socket" new-session -d -x 120 -y 30 -s t \
    "cd '$work' && export LC_ALL=C.UTF-8 && sh stopped.sh --jobs $jobs four.zip -d out; echo EXIT=\$?; sleep 60"
  pid=$(stopped_pid)
  until_bytes "$pid" "${outputs[@]}"
  keys C-c
  until_pending "$pid"
  kill -CONT "$pid"
  wait_for "EXIT="
  screen | grep -qF "EXIT=80" || fail "--jobs $jobs: Ctrl+C did not end with status 80: $(screen)"
  expect_cut "$(screen)"
  # On one thread the entries after the one cut short were never begun.
  if [ $jobs = 1 ] && [ -n "$(ls -A "$work/out")" ]; then fail "--jobs 1 left $(ls "$work/out")"; fi
  tmux -S "$socket" kill-server
done

# --- Ctrl+C at the question about an existing file: the question is given
# up, the file kept without a word, and nothing else is written
rm -rf "$work/out" && mkdir "$work/out" && echo old >"$work/out/z1.bin"
socket=$work/tmux.question
tmux -S "$socket" new-session -d -x 120 -y 30 -s t \
  "cd '$work' && export LC_ALL=C.UTF-8 && '$tqunzip' --jobs 4 four.zip -d out; echo EXIT=\$?; sleep 60"
wait_for "replace out/z1.bin? [y]es, [n]o, [A]ll, [N]one:"
keys C-c
wait_for "EXIT="
screen | grep -qF "EXIT=80" || fail "Ctrl+C at the question: $(screen)"
screen | grep -qxF "interrupted" || fail "Ctrl+C at the question said: $(screen)"
screen | grep -qF "exists already" && fail "the file kept at Ctrl+C was reported"
[ "$(cat "$work/out/z1.bin")" = old ] || fail "out/z1.bin was changed"
[ "$(ls "$work/out")" = z1.bin ] || fail "Ctrl+C at the question left $(ls "$work/out")"
tmux -S "$socket" kill-server

# run_signalled SIGNAL WATCHED ARGUMENTS...: tqunzip ARGUMENTS in the work
# folder, standard output to out.txt and error to err.txt, sent SIGNAL once
# WATCHED has bytes; sets status.
run_signalled() {
  local signal=$1 watched=$2
  shift 2
  rm -rf "$work/out"
  rm -f "$work/pid"
  (cd "$work" && exec sh stopped.sh "$@" >"$work/out.txt" 2>"$work/err.txt") &
  local pid
  pid=$(stopped_pid)
  until_bytes $pid "$watched"
  kill -"$signal" $pid
  until_pending $pid
  kill -CONT $pid
  status=0
  wait $pid || status=$?
}

for signal in TERM HUP; do
  run_signalled $signal "$work/out/z1.bin" --jobs 4 four.zip -d out
  [ $status = 80 ] || fail "SIG$signal gave status $status"
  expect_cut "$(cat "$work/err.txt")"
done

# A test on one thread, cut after its first entry: that one is reported,
# no summary follows. The signal may come before the second entry or in it.
run_signalled INT "$work/out.txt" -t --jobs 1 four.zip
[ $status = 80 ] || fail "-t gave status $status"
grep -qF "testing: z1.bin" "$work/out.txt" || fail "-t did not report z1.bin: $(cat "$work/out.txt")"
grep -qF "z2.bin" "$work/out.txt" && fail "-t reported z2.bin, which it did not finish"
grep -qF "errors" "$work/out.txt" && fail "-t wrote a summary after Ctrl+C"
grep -qxE "interrupted( in the middle of z2\.bin)?" "$work/err.txt" || fail "-t: $(cat "$work/err.txt")"

# A pipe cut in its first entry: what was written stays written, and the
# message says where it stopped.
run_signalled INT "$work/out.txt" -p four.zip
[ $status = 80 ] || fail "-p gave status $status"
[ "$(stat -c %s "$work/out.txt")" -lt $size ] || fail "-p wrote the whole of z1.bin"
grep -qxF "interrupted in the middle of z1.bin" "$work/err.txt" || fail "-p: $(cat "$work/err.txt")"

# A pipe whose reader has stopped reading: the write that waits for it is
# given up.
mkfifo "$work/fifo"
exec 7<>"$work/fifo"
"$tqunzip" -p "$work/four.zip" >"$work/fifo" 2>"$work/err.txt" &
pid=$!
for _ in $(seq 200); do
  case $(cat /proc/$pid/wchan 2>/dev/null) in *pipe_write) break ;; esac
  sleep 0.05
done
kill -INT $pid
for _ in $(seq 100); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
if kill -0 $pid 2>/dev/null; then
  fail "-p to a full pipe still waits 10 s after Ctrl+C"
  kill -KILL $pid
fi
status=0
wait $pid || status=$?
exec 7<&-
[ $status = 80 ] || fail "-p to a full pipe gave status $status"
grep -qxF "interrupted in the middle of z1.bin" "$work/err.txt" || fail "-p to a full pipe: $(cat "$work/err.txt")"

if [ "$failures" -gt 0 ]; then echo "$failures failures"; exit 1; fi
echo "interrupt: every cut-short file removed and named, status 80"
