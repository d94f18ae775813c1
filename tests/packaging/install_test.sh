#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks what a user meets there:
# the man pages render without warnings, the desktop entry is valid and names
# an installed command and icon, and the launcher bin/zelk runs the reader in
# the user's own folder with the installed archive beside it, whatever folder
# it is started from. The reader itself is replaced by a stand-in that
# records where it ran, so no display is needed.
#
#   install_test.sh CMAKE BUILD_DIR
set -euo pipefail
cmake=$1
build=$2

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
prefix=$scratch/prefix
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

"$cmake" --install "$build" --prefix "$prefix" >/dev/null

# --- man pages, desktop entry, icon

for page in tqunzip zelk; do
  file=$prefix/share/man/man1/$page.1.gz
  [ -f "$file" ] || { fail "no man page $page.1"; continue; }
  warnings=$(zcat "$file" | groff -ww -z -man 2>&1)
  [ -z "$warnings" ] || fail "man page $page.1 warns: $warnings"
done

entry=$prefix/share/applications/zelk.desktop
report=$(desktop-file-validate "$entry" 2>&1) || fail "desktop entry: $report"
exec_cmd=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
[ -x "$prefix/bin/$exec_cmd" ] || fail "the desktop entry runs '$exec_cmd', which is not installed in bin/"
icon=$(sed -n 's/^Icon=//p' "$entry")
[ -f "$prefix/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "the desktop entry's icon '$icon' is not installed"

# --- the launcher

archive=$prefix/share/zelk/VUDUVEDEZ.zip
# The stand-in reader: records its folder and arguments, checks that the
# archive is beside it, and ends with status 3, which the launcher must pass on.
cat >"$prefix/lib/zelk/zelk" <<'EOF'
#!/bin/sh
{ pwd; echo "$@"; [ -f VUDUVEDEZ.zip ] && echo archive; } >"$ZELK_TEST_RECORD"
exit 3
EOF
chmod +x "$prefix/lib/zelk/zelk"

start=$scratch/start             # the folder the user starts the reader from
mkdir -p "$start"
echo "the user's own" >"$start/Matthew.txt"

# run_launcher HOME XDG_DATA_HOME [LAUNCHER]: runs it from $start; an XDG_DATA_HOME
# of "-" is left unset. Sets $status and $record (the stand-in's record).
run_launcher() {
  local home=$1 xdg=$2 launcher=${3:-$prefix/bin/zelk}
  local env_args=(HOME="$home" ZELK_TEST_RECORD="$scratch/record")
  [ "$xdg" = - ] || env_args+=(XDG_DATA_HOME="$xdg")
  rm -f "$scratch/record"
  status=0
  (cd "$start" && env -i PATH=/usr/bin:/bin "${env_args[@]}" "$launcher" --some-arg) 2>"$scratch/stderr" || status=$?
  record=$(cat "$scratch/record" 2>/dev/null || true)
}

# Where it runs: each case's HOME, XDG_DATA_HOME, and the folder expected.
cases=(
  "home1 -         home1/.local/share/zelk"     # XDG_DATA_HOME unset
  "home2 /data2    data2/zelk"                  # an absolute XDG_DATA_HOME is taken
  "home3 rel/data3 home3/.local/share/zelk"     # a relative one is ignored
)
for case in "${cases[@]}"; do
  read -r home xdg expected <<<"$case"
  [ "$xdg" = - ] || [[ "$xdg" != /* ]] || xdg=$scratch$xdg
  run_launcher "$scratch/$home" "$xdg"
  want=$(printf '%s\n%s\n%s' "$scratch/$expected" --some-arg archive)
  [ "$status" = 3 ] || fail "[$case] exit status $status, not the reader's 3: $(cat "$scratch/stderr")"
  [ "$record" = "$want" ] || fail "[$case] the reader ran as '$record', expected '$want'"
  cmp -s "$archive" "$scratch/$expected/VUDUVEDEZ.zip" || fail "[$case] the archive was not copied"
done
[ "$(ls -A "$start")" = Matthew.txt ] && [ "$(cat "$start/Matthew.txt")" = "the user's own" ] ||
  fail "the folder it was started from was changed: $(ls -A "$start")"

# The copy: kept while the installed archive is not newer; replaced by the
# archive of a later installation, even one made before the copy was.
folder=$scratch/home1/.local/share/zelk
echo "a kept copy" >"$folder/VUDUVEDEZ.zip"
touch -r "$archive" "$folder/VUDUVEDEZ.zip"
run_launcher "$scratch/home1" -
echo "a kept copy" | cmp -s - "$folder/VUDUVEDEZ.zip" || fail "a copy as new as the installed archive was replaced"
touch -d 2001-01-01 "$archive"
run_launcher "$scratch/home5" -
echo "a later installation" >"$archive"
touch -d 2002-01-01 "$archive"
run_launcher "$scratch/home5" -
cmp -s "$archive" "$scratch/home5/.local/share/zelk/VUDUVEDEZ.zip" ||
  fail "the archive of a later installation did not replace the copy"
[ "$(ls -A "$scratch/home5/.local/share/zelk")" = VUDUVEDEZ.zip ] ||
  fail "the copying left files behind: $(ls -A "$scratch/home5/.local/share/zelk")"

# Started through a link elsewhere, it still finds the reader and the archive.
mkdir -p "$scratch/links"
ln -s "$prefix/bin/zelk" "$scratch/links/zelk"
run_launcher "$scratch/home4" - "$scratch/links/zelk"
[ "$record" = "$(printf '%s\n--some-arg\narchive' "$scratch/home4/.local/share/zelk")" ] ||
  fail "through a link the reader ran as '$record'"

# Without HOME or XDG_DATA_HOME there is no folder of the user's: it refuses.
run_launcher "" -
[ "$status" = 1 ] && [ -z "$record" ] && grep -q HOME "$scratch/stderr" ||
  fail "without HOME: status $status, reader record '$record', message '$(cat "$scratch/stderr")'"

[ "$failures" = 0 ] || exit 1
echo "install layout, man pages, desktop entry and launcher: all checks passed"
