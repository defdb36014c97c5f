#!/usr/bin/env bash
# Builds SQLite for 64-bit Windows (MinGW-w64) from Debian's own source of the
# version the host has (libsqlite3-dev), as a static library the programs
# link in (no DLL to ship):
#   scripts/windows/build-sqlite-mingw.sh PREFIX
# installs PREFIX/include/sqlite3.h, sqlite3ext.h and PREFIX/lib/libsqlite3.a.
# Run again, it does nothing unless the host's SQLite version or this script
# changed. The source is Debian's with its patches (`apt-get source`, which
# needs deb-src entries: scripts/setup.sh --windows adds them); the
# single-file amalgamation is made by its own native build (Tcl), then
# compiled by the cross compiler. About a minute and a half on two cores.
set -euo pipefail
[[ $# == 1 ]] || { echo "usage: build-sqlite-mingw.sh PREFIX" >&2; exit 2; }
prefix=$(mkdir -p "$1" && cd "$1" && pwd)
cc=x86_64-w64-mingw32-gcc-posix
ar=x86_64-w64-mingw32-ar

version=$(dpkg-query -W -f='${Version}' libsqlite3-dev 2>/dev/null) \
  || { echo "error: libsqlite3-dev is not installed (scripts/setup.sh installs it)" >&2; exit 1; }
# Debian's build options that change how the library behaves, without its
# extensions (full-text search, R-tree, sessions, loadable extensions), which
# the programs don't use.
cflags=(-O2 -fno-strict-aliasing -DSQLITE_THREADSAFE=1 -DSQLITE_SECURE_DELETE -DSQLITE_USE_URI=1
        -DSQLITE_MAX_SCHEMA_RETRY=25 -DSQLITE_LIKE_DOESNT_MATCH_BLOBS -DSQLITE_OMIT_LOAD_EXTENSION)
stamp=$prefix/.sqlite-mingw.stamp
wanted="sqlite3 $version ${cflags[*]}"
script=$(cd "$(dirname "$0")" && pwd)/$(basename "$0")
if [[ -f $stamp && -f $prefix/lib/libsqlite3.a && $(cat "$stamp") == "$wanted" && ! $script -nt $stamp ]]; then
  exit 0
fi

echo "Building SQLite $version for MinGW-w64 from Debian's source into $prefix"
work=$(mktemp -d "${TMPDIR:-/tmp}/kv-sqlite-mingw.XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"
if ! apt-get source --download-only "sqlite3=$version" >apt.log 2>&1; then
  cat apt.log >&2
  echo "error: could not fetch Debian's source of sqlite3 $version (deb-src entries: scripts/setup.sh --windows adds them; then apt-get update)" >&2
  exit 1
fi
# apt has checked the files against the archive's signed index; dpkg-source's
# own warning that the .dsc's signer's key is not on this machine is noise.
dpkg-source -x sqlite3_*.dsc src >unpack.log 2>&1 || { cat unpack.log >&2; exit 1; }
mkdir native
(cd native && ../src/configure --disable-tcl >configure.log 2>&1 && make -j"$(nproc)" sqlite3.c >make.log 2>&1) || {
  tail -30 native/configure.log native/make.log >&2 2>/dev/null || true
  echo "error: making SQLite's amalgamation failed" >&2
  exit 1
}
"$cc" "${cflags[@]}" -c native/sqlite3.c -o sqlite3.o
mkdir -p "$prefix/include" "$prefix/lib"
rm -f "$prefix/lib/libsqlite3.a"
"$ar" rcs "$prefix/lib/libsqlite3.a" sqlite3.o
cp native/sqlite3.h native/sqlite3ext.h "$prefix/include/"
echo "$wanted" > "$stamp"
