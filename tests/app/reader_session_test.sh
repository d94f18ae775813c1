#!/usr/bin/env bash
# The reader used as a person uses it, on a virtual X display (Xvfb) driven
# by xdotool: start zelk beside its archive, open Matthew, Ctrl+F, type a
# verse number, F3, the search across all books (Alt+A), Esc, Ctrl+Plus, and
# File > Close. A screenshot is saved after each step; the test checks that
# each step changed the window, that zelk ends with status 0, and that the
# book files it unpacked are gone.
#
#   reader_session_test.sh ZELK ARCHIVE SCREENSHOT_DIR
#
# Exits 77 (skipped) when Xvfb, xauth, xdotool or ImageMagick is missing.
set -euo pipefail

if [ "${1:-}" != "--on-display" ]; then
  for tool in xvfb-run Xvfb xauth xdotool import compare; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 77; }
  done
  exec xvfb-run -a -s "-noreset -screen 0 1024x768x24" bash "$0" --on-display "$(realpath "$1")" "$(realpath "$2")" "$3"
fi

zelk=$2
archive=$3
shots=$4
mkdir -p "$shots"
rm -f "$shots"/*.png
work=$(mktemp -d)
pid=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

cp "$archive" "$work/"
(cd "$work" && exec "$zelk") &
pid=$!
window=""
for _ in $(seq 200); do
  window=$(xdotool search --onlyvisible --name '^Form1$' 2>/dev/null | head -n 1) && [ -n "$window" ] && break
  sleep 0.05
done
[ -n "$window" ] || { echo "FAIL: the reader's window did not appear" >&2; exit 1; }
xdotool windowfocus --sync "$window"

step=0
# shot NAME: waits for the window to settle, then saves it as NN-NAME.png.
shot() {
  sleep 0.7
  step=$((step + 1))
  eval "$(xdotool getwindowgeometry --shell "$window")"
  import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$shots/$(printf %02d $step)-$1.png"
  last=$current
  current="$shots/$(printf %02d $step)-$1.png"
}
# changed WHAT: the last two screenshots differ.
changed() {
  if compare -metric AE "$last" "$current" null: 2>/dev/null; then fail "$1 left the window as it was"; fi
}
current=""

shot start
# The first row of the list lies just below the menu bar.
xdotool mousemove --window "$window" 40 30 click 1
shot matthew
changed "choosing Matthew"
xdotool key --clearmodifiers ctrl+f
# The bar must be open and hold the focus before the first letter comes: a
# letter typed earlier goes to the text pane.
sleep 0.7
# Digits are on every keyboard map. A letter that is not (Cyrillic here)
# makes xdotool rebind a spare key for a moment, and a slow reader may read
# the key after the binding has changed; the QTest tests type Cyrillic.
xdotool type --delay 60 "12"
shot find
changed "Ctrl+F and a number"
xdotool key F3
shot next
changed "F3"
xdotool key alt+a
sleep 1
shot all-books
changed "the search across all books"
xdotool key Escape
shot closed
changed "Esc"
xdotool key ctrl+plus
shot larger
changed "Ctrl+Plus"

# File > Close: the menu opens on a click, and Down and Enter choose Close.
xdotool mousemove --window "$window" 16 10 click 1
sleep 0.5
xdotool key Down Return
status=0
for _ in $(seq 100); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
  fail "File > Close did not end the reader"
else
  wait "$pid" || status=$?
  pid=""
  [ "$status" -eq 0 ] || fail "the reader ended with status $status"
fi

left=$(find "$work" -name '*.txt' | wc -l)
[ "$left" -eq 0 ] || fail "$left book files are left after the end"
[ -f "$work/$(basename "$archive")" ] || fail "the archive is gone"

[ "$failures" -eq 0 ] || exit 1
echo "screenshots in $shots"
