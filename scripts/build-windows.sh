#!/usr/bin/env bash
# Builds the viewer for 64-bit Windows (MinGW-w64) into build-windows/ and
# makes what users download there: kv-item-viewer-<version>-win64.zip and
# kv-item-viewer-<version>-win64-setup.exe.
#   scripts/build-windows.sh [--qt DIR | --qt-archive FILE] [--icu-archive FILE] [--test]
# Without --qt/--qt-archive the Qt and ICU archives are taken from
# ../shared/toolchains/ beside the project when they are there, else made from
# Debian's sources by scripts/build-qt-mingw.sh (about an hour). --test runs
# the test suite under Wine afterwards (scripts/test-windows.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${KV_WINDOWS_BUILD_DIR:-$root/build-windows}
shared=$root/../shared/toolchains
qt_dir="" qt_archive="" icu_archive="" run_tests=0
while [[ $# -gt 0 ]]; do
  case $1 in
    --qt) qt_dir=$2; shift 2 ;;
    --qt-archive) qt_archive=$2; shift 2 ;;
    --icu-archive) icu_archive=$2; shift 2 ;;
    --test) run_tests=1; shift ;;
    -h|--help) sed -n '2,10s/^# \{0,1\}//p' "$0"; exit 0 ;;
    *) echo "build-windows.sh: unknown option $1" >&2; exit 2 ;;
  esac
done

"$root/scripts/setup.sh" --windows
mkdir -p "$build_dir"
toolchain=$build_dir/toolchain

# The archives: given, shared, or made here.
if [[ -z $qt_dir && -z $qt_archive ]]; then
  if [[ -f $shared/qt6.4.2-mingw-x86_64.tar.xz ]]; then
    qt_archive=$shared/qt6.4.2-mingw-x86_64.tar.xz
  else
    echo "No Qt archive in $shared: making it from Debian's sources (about an hour)"
    "$root/scripts/build-qt-mingw.sh" "$build_dir/toolchain-archives"
    qt_archive=$build_dir/toolchain-archives/qt6.4.2-mingw-x86_64.tar.xz
  fi
fi
if [[ -z $icu_archive ]]; then
  for candidate in "$(dirname "${qt_archive:-$shared/x}")/icu72-uc-mingw-x86_64.tar.xz" \
                   "$shared/icu72-uc-mingw-x86_64.tar.xz" \
                   "$build_dir/toolchain-archives/icu72-uc-mingw-x86_64.tar.xz"; do
    if [[ -f $candidate ]]; then icu_archive=$candidate; break; fi
  done
fi
if [[ -z $icu_archive ]]; then
  echo "No ICU archive found: making both archives from Debian's sources (about an hour)"
  "$root/scripts/build-qt-mingw.sh" "$build_dir/toolchain-archives"
  icu_archive=$build_dir/toolchain-archives/icu72-uc-mingw-x86_64.tar.xz
fi
unpack() { # archive -> toolchain folder, again only when the archive changed
  local archive=$1 stamp
  [[ -f $archive ]] || { echo "error: archive not found: $archive" >&2; exit 1; }
  stamp=$toolchain/.$(basename "$archive").stamp
  if [[ ! -f $stamp || $archive -nt $stamp ]]; then
    mkdir -p "$toolchain"
    tar -C "$toolchain" -xf "$archive"
    touch "$stamp"
  fi
}
[[ -n $qt_archive ]] && unpack "$qt_archive"
unpack "$icu_archive"
# SQLite (the history store) is no part of the archives: built here from
# Debian's source, once, into the toolchain folder.
"$root/scripts/windows/build-sqlite-mingw.sh" "$toolchain/sqlite-mingw"
# xxHash (the store's hashes) is used as a header only: Debian's header,
# alone in a folder of its own so that no other host header is seen.
mkdir -p "$toolchain/xxhash-include"
cp -u /usr/include/xxhash.h "$toolchain/xxhash-include/"
[[ -n $qt_dir ]] || qt_dir=$toolchain/qt6-mingw
[[ -f $qt_dir/lib/cmake/Qt6/Qt6Config.cmake ]] || { echo "error: no Qt 6 for Windows in $qt_dir" >&2; exit 1; }

launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" "${launcher[@]}" \
  -DKV_PRECOMPILE_HEADERS=OFF -DKV_BUILD_TOOLS=OFF \
  "-DCMAKE_PREFIX_PATH=$qt_dir;$toolchain/icu-mingw;$toolchain/deps;$toolchain/sqlite-mingw" \
  -DICU_ROOT="$toolchain/icu-mingw" -DXXHASH_INCLUDE_DIR="$toolchain/xxhash-include" >/dev/null
cmake --build "$build_dir" -j"$(nproc)"
cmake --build "$build_dir" --target windows-zip windows-installer
ls -l "$build_dir"/kv-item-viewer-*-win64*
if [[ $run_tests == 1 ]]; then
  "$root/scripts/test-windows.sh" "$build_dir"
fi
