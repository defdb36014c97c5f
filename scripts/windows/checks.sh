#!/usr/bin/env bash
# Checks only the Windows build can show, run under Wine after its test suite:
#   checks.sh WINDOWS-BUILD LINUX-BUILD
# - the Windows program's JSON and CSV exports of the demo game are the Linux
#   build's bytes, read as Western (1252) and as Cyrillic (1251);
# - an items file whose folder name is outside the code page opens from the
#   command line;
# - the zip holds every DLL the program needs: it runs from the unpacked zip
#   with no other DLL folder;
# - the real window on a virtual X server (scripts/windows/window-check.sh):
#   the demo game's list, a row clicked shows its card, the registry after
#   the window closed; screenshots in test-artifacts/ of the Windows build;
# - the installer installs silently into the prefix, the installed program
#   runs, the uninstaller removes it.
# The Linux build must have the viewer and kv-make-demo-data built.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
win=$(cd "$1" && pwd)
linux=$(cd "$2" && pwd)
export KV_WINEPREFIX=${KV_WINEPREFIX:-$win/wine-prefix}
# Waits for the prefix's programs to end (the installer's, the uninstaller's).
wine_idle() { WINEPREFIX=$KV_WINEPREFIX wineserver -w 2>/dev/null || true; }
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$win/CMakeCache.txt")
package=kv-item-viewer-$version-win64
work=$(mktemp -d "${TMPDIR:-/tmp}/kv-windows-checks.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0
pass() { echo "PASS  $1"; }
fail() { echo "FAIL  $1"; failures=$((failures + 1)); }

# The DLL folders the build's own programs use (the emulator's arguments).
mapfile -t dlls < <(sed -n 's/^KV_WINDOWS_DLL_DIRS:INTERNAL=//p' "$win/CMakeCache.txt" | tr ';' '\n')
run_built() { "$root/scripts/windows/wine-run.sh" "${dlls[@]}" -- "$@"; }
run_bare() { "$root/scripts/windows/wine-run.sh" -- "$@"; }

for tool in "$linux/src/kv-item-viewer" "$linux/tools/kv-make-demo-data"; do
  [[ -x $tool ]] || { echo "error: $tool is not built" >&2; exit 1; }
done
"$linux/tools/kv-make-demo-data" "$work/demo" >/dev/null
game="$work/Spielstände €/demo"
mkdir -p "$(dirname "$game")"
cp -r "$work/demo" "$game"

for format in json csv; do
  for page in 1252 1251; do
    "$linux/src/kv-item-viewer" --codepage $page --export $format "$work/demo/items.dat" > "$work/linux.$format"
    run_built "$win/src/kv-item-viewer-cli.exe" --codepage $page --export $format "$work/demo/items.dat" \
      > "$work/windows.$format" 2> "$work/windows.err" || true
    if cmp -s "$work/linux.$format" "$work/windows.$format"; then
      pass "--export $format --codepage $page: the same bytes as the Linux build"
    else
      fail "--export $format --codepage $page differs from the Linux build's:"
      cmp "$work/linux.$format" "$work/windows.$format" | head -3 || true
      head -c 500 "$work/windows.err"
    fi
  done
done

run_built "$win/src/kv-item-viewer-cli.exe" --export csv "$game/items.dat" > "$work/named.csv" 2>/dev/null || true
"$linux/src/kv-item-viewer" --export csv "$work/demo/items.dat" > "$work/linux.csv"
if cmp -s "$work/linux.csv" "$work/named.csv"; then
  pass "an items file in a folder named outside the code page opens from the command line"
else
  fail "an items file in a folder named outside the code page did not open from the command line"
fi

if xvfb-run --auto-servernum --server-args='-screen 0 1600x1000x24 -nolisten tcp' \
     "$root/scripts/windows/window-check.sh" "$win" "$work/demo/items.dat" "$win/test-artifacts"; then
  pass "the real window: list, card, closing and the registry"
else
  fail "the real window (screenshots in $win/test-artifacts)"
fi

unzip -q "$win/$package.zip" -d "$work/zip"
if run_bare "$work/zip/$package/kv-item-viewer-cli.exe" --version > "$work/version" 2>&1 \
   && grep -q "$version" "$work/version"; then
  pass "the program runs from the unpacked zip alone ($(du -k "$win/$package.zip" | cut -f1) kB)"
else
  fail "the program does not run from the unpacked zip: $(head -c 300 "$work/version")"
fi

setup=$win/$package-setup.exe
if [[ -f $setup ]]; then
  run_bare "$setup" /S
  wine_idle
  installed=$(find "$KV_WINEPREFIX/drive_c/users" -path '*Programs/KV Item Viewer' -type d | head -1)
  if [[ -n $installed ]] && run_bare "$installed/kv-item-viewer-cli.exe" --version 2>/dev/null | grep -q "$version"; then
    pass "the installer installs silently and the installed program runs"
    run_bare "$installed/uninstall.exe" /S
    sleep 3; wine_idle
    if [[ ! -e $installed/kv-item-viewer.exe ]]; then
      pass "the uninstaller removes the program"
    else
      fail "the uninstaller left $installed"
    fi
  else
    fail "the installer did not install a program that runs"
  fi
else
  fail "no installer: $setup"
fi

echo "Windows checks: $failures failed"
[[ $failures == 0 ]]
