#!/usr/bin/env bash
# Checks the library as its users meet it once installed, and the Debian
# packages:
#   - the build is installed into a staging root (DESTDIR, prefix /usr);
#   - examples/list_and_print.c is built there with pkg-config (through
#     PKG_CONFIG_SYSROOT_DIR) and with a CMake project that uses
#     find_package(tqzip), against the shared and the static library, and
#     each program prints an entry as tqunzip -p does;
#   - the Python module is imported from the staging root and reads it too;
#   - cpack -G DEB makes the packages, and each holds its key files, its
#     copyright file and the dependencies it needs.
#
#   installed_package_test.sh CMAKE CPACK CC PYTHON BUILD_DIR SOURCE_DIR TQUNZIP WITH_READER
set -euo pipefail
cmake=$1 cpack=$2 cc=$3 python=$4 build=$5 source=$6 tqunzip=$7 with_reader=$8

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
stage=$scratch/stage
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

fixture=$source/tests/fixtures/legacy/sc-Zip.implode.zip
index=2
expected=$scratch/expected
"$tqunzip" -p "$fixture" "$("$tqunzip" -l --json "$fixture" | "$python" -c \
  "import json, sys; print(json.load(sys.stdin)['entries'][$index]['name'])")" >"$expected"
[ -s "$expected" ] || { echo "tqunzip -p gave nothing for entry $index of the fixture" >&2; exit 1; }

DESTDIR=$stage "$cmake" --install "$build" --prefix /usr >/dev/null
pc=$(find "$stage" -name tqzip.pc)
[ -n "$pc" ] || { echo "no tqzip.pc installed" >&2; exit 1; }
libdir=$(dirname "$(dirname "$pc")")
export LD_LIBRARY_PATH=$libdir

# check_program NAME PROGRAM: it prints the fixture's entry as tqunzip -p does.
check_program() {
  if ! "$2" "$fixture" "$index" 2>/dev/null | cmp -s - "$expected"; then
    fail "$1: the entry's bytes differ from tqunzip -p"
  fi
}

# --- pkg-config

flags=$(PKG_CONFIG_PATH=$libdir/pkgconfig PKG_CONFIG_SYSROOT_DIR=$stage pkg-config --cflags --libs tqzip)
[[ "$flags" == *"-I$stage/usr/include"* && "$flags" == *"-L$libdir"* ]] ||
  fail "pkg-config gives '$flags', not the staging root's folders"
# shellcheck disable=SC2086
"$cc" -std=c99 -Wall -Wextra -Werror -o "$scratch/by_pkg_config" "$source/examples/list_and_print.c" $flags
check_program pkg-config "$scratch/by_pkg_config"
ldd "$scratch/by_pkg_config" | grep -q "libtqzip.so.1 => $libdir/" ||
  fail "the pkg-config build does not load the staged libtqzip.so.1: $(ldd "$scratch/by_pkg_config")"

# --- find_package(tqzip)

project=$scratch/consumer
mkdir -p "$project"
cp "$source/examples/list_and_print.c" "$project/"
cat >"$project/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.25)
project(consumer LANGUAGES C)
find_package(tqzip 1.0 REQUIRED)
add_executable(by_shared list_and_print.c)
target_link_libraries(by_shared PRIVATE tqzip::tqzip)
add_executable(by_static list_and_print.c)
target_link_libraries(by_static PRIVATE tqzip::tqzip_static)
CMAKE
if "$cmake" -S "$project" -B "$project/build" -G Ninja -DCMAKE_C_COMPILER="$cc" \
    -DCMAKE_PREFIX_PATH="$stage/usr" >"$scratch/consumer.log" 2>&1 &&
    "$cmake" --build "$project/build" >>"$scratch/consumer.log" 2>&1; then
  check_program "find_package, shared" "$project/build/by_shared"
  check_program "find_package, static" "$project/build/by_static"
  if readelf -d "$project/build/by_static" | grep -q "NEEDED.*libtqzip"; then
    fail "the program linked with tqzip::tqzip_static needs libtqzip.so"
  fi
else
  fail "the CMake project with find_package(tqzip) did not build: $(cat "$scratch/consumer.log")"
fi

# --- the Python module

python_dir=$(find "$stage" -type d -name tqzip -path "*-packages/tqzip")
if [ -z "$python_dir" ]; then
  fail "the Python module is not installed"
else
  env -u TQZIP_LIBRARY PYTHONPATH="$(dirname "$python_dir")" PYTHONDONTWRITEBYTECODE=1 "$python" - \
    "$fixture" "$index" "$expected" "$stage" <<'PY' || fail "the installed Python module does not read the fixture"
import sys
import tqzip

archive, index, expected, stage = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4]
assert tqzip.__file__.startswith(stage), tqzip.__file__
with tqzip.ZipFile(archive) as z, open(expected, "rb") as want:
    assert z.read(z.infolist()[index]) == want.read()
PY
fi

# --- the Debian packages

debs=$scratch/debs
"$cpack" -G DEB -B "$debs" --config "$build/CPackConfig.cmake" >"$scratch/cpack.log" 2>&1 ||
  { echo "cpack failed: $(cat "$scratch/cpack.log")" >&2; exit 1; }

# check_deb PACKAGE DEPENDS-PATTERN PATH...: the package's Depends match
# the extended pattern; it holds its copyright file and every PATH.
check_deb() {
  local package=$1 depends=$2
  shift 2
  local deb
  deb=$(find "$debs" -maxdepth 1 -name "${package}_*.deb")
  [ -n "$deb" ] || { fail "no $package package"; return; }
  local listing
  listing=$(dpkg-deb -c "$deb" | awk '{ print $6 }')
  for path in "/usr/share/doc/$package/copyright" "$@"; do
    grep -qx "\.$path" <<<"$listing" || fail "$package lacks $path"
  done
  local field
  field=$(dpkg-deb -f "$deb" Depends)
  [[ "$field" =~ $depends ]] || fail "$package depends on '$field', which does not match '$depends'"
}

version=$(dpkg-deb -f "$(find "$debs" -maxdepth 1 -name 'libtqzip1_*.deb')" Version)
check_deb libtqzip1 "libc6.*libzstd1" /usr/lib/libtqzip.so.1 /usr/lib/libtqzip.so.1.0.0
check_deb libtqzip-dev "libtqzip1 \(= $version\)" /usr/include/tqzip/tqzip.h /usr/lib/libtqzip.so /usr/lib/libtqzip.a \
  /usr/lib/pkgconfig/tqzip.pc /usr/lib/cmake/tqzip/tqzipConfig.cmake /usr/lib/cmake/tqzip/tqzipConfigVersion.cmake \
  /usr/lib/cmake/tqzip/tqzipTargets.cmake
check_deb tqunzip "libc6" /usr/bin/tqunzip /usr/share/man/man1/tqunzip.1.gz
check_deb python3-tqzip "^libtqzip1 \(= $version\), python3$" /usr/lib/python3/dist-packages/tqzip/__init__.py
if [ "$with_reader" = ON ]; then
  check_deb zelk "fonts-liberation.*libqt6widgets6" /usr/bin/zelk /usr/lib/zelk/zelk /usr/share/zelk/VUDUVEDEZ.zip
fi
if dpkg-deb -c "$(find "$debs" -maxdepth 1 -name 'libtqzip1_*.deb')" | grep -q "libtqzip.so$"; then
  fail "libtqzip1 holds the development link libtqzip.so"
fi
dpkg-deb --ctrl-tarfile "$(find "$debs" -maxdepth 1 -name 'libtqzip1_*.deb')" | tar -xO ./shlibs 2>/dev/null |
  grep -qx "libtqzip 1 libtqzip1 (>= $version)" || fail "libtqzip1 has no shlibs entry for libtqzip.so.1"
dpkg-deb --fsys-tarfile "$(find "$debs" -maxdepth 1 -name 'libtqzip-dev_*.deb')" | tar -xO ./usr/lib/pkgconfig/tqzip.pc |
  grep -qx "prefix=/usr" || fail "the packaged tqzip.pc does not name the prefix /usr"

[ "$failures" = 0 ] || exit 1
echo "installed library, pkg-config, CMake package, Python module and Debian packages: all checks passed"
