#!/usr/bin/env bash
# Checks only the Windows build can show, run under Wine after its test suite:
#   checks.sh WINDOWS-BUILD LINUX-BUILD
# - the Windows program's JSON and CSV exports of the demo game are the Linux
#   build's bytes, read as Western (1252) and as Cyrillic (1251);
# - an items file whose folder name is outside the code page opens from the
#   command line, and in the window (the window check below opens that one);
# - the zip holds every DLL the program needs: it runs from the unpacked zip
#   with no other DLL folder; it speaks German and Polish there, and holds
#   Qt's own translations for both;
# - the real window on a virtual X server (scripts/windows/window-check.sh):
#   the demo game's list, a row clicked shows its card, the registry after
#   the window closed; screenshots in test-artifacts/ of the Windows build;
# - the installer installs silently into the prefix, the installed program
#   runs, the uninstaller removes it and nothing else.
# The Linux build must have the viewer and kv-make-demo-data built.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
win=$(cd "$1" && pwd)
linux=$(cd "$2" && pwd)
export KV_WINEPREFIX=${KV_WINEPREFIX:-$win/wine-prefix}
# Waits for the prefix's programs to end (the installer's, the uninstaller's).
wine_idle() { WINEPREFIX=$KV_WINEPREFIX timeout 180 wineserver -w 2>/dev/null || true; }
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

# Wine's server and its desktop process outlive the programs above by a few
# seconds; a window started while they run is made on their display, which is
# none (CreateWindowEx fails). The window check starts them afresh on its own.
WINEPREFIX=$KV_WINEPREFIX wineserver -k 2>/dev/null || true
wine_idle
if xvfb-run --auto-servernum --server-args='-screen 0 1600x1000x24 -nolisten tcp' \
     "$root/scripts/windows/window-check.sh" "$win" "$game/items.dat" "$win/test-artifacts"; then
  pass "the real window on a game in a folder named outside the code page: list, card, closing and the registry"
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

for lang in de pl; do
  if [[ -f $work/zip/$package/translations/qtbase_$lang.qm ]]; then
    pass "the zip holds Qt's translations for $lang"
  else
    fail "the zip has no translations/qtbase_$lang.qm"
  fi
  "$linux/src/kv-item-viewer" --ui-language $lang --help > "$work/help.linux" 2>&1 || true
  run_bare "$work/zip/$package/kv-item-viewer-cli.exe" --ui-language $lang --help > "$work/help.windows" 2>&1 || true
  if ! grep -q "^Usage:" "$work/help.windows" && cmp -s <(tr -d '\r' < "$work/help.windows") "$work/help.linux"; then
    pass "--ui-language $lang --help from the unpacked zip: the Linux build's translated text"
  else
    fail "--ui-language $lang --help from the unpacked zip is not the translated text: $(head -c 200 "$work/help.windows")"
  fi
done

setup=$win/$package-setup.exe
if [[ -f $setup ]]; then
  run_bare "$setup" /S
  wine_idle
  installed=$(find "$KV_WINEPREFIX/drive_c/users" -path '*Programs/KV Item Viewer' -type d | head -1)
  if [[ -n $installed ]] && run_bare "$installed/kv-item-viewer-cli.exe" --version 2>/dev/null | grep -q "$version"; then
    pass "the installer installs silently and the installed program runs"
    # A file of the user's own in the program's folder (it may be one they chose).
    echo "my notes" > "$installed/notes.txt"
    run_bare "$installed/uninstall.exe" /S
    sleep 3; wine_idle
    left=$(cd "$installed" 2>/dev/null && find . -mindepth 1 | sort | tr '\n' ' ' || true)
    if [[ ! -e $installed/kv-item-viewer.exe && $left == "./notes.txt " ]]; then
      pass "the uninstaller removes the program and leaves the user's own file"
    else
      fail "after the uninstaller, $installed holds: ${left:-nothing}"
    fi
  else
    fail "the installer did not install a program that runs"
  fi
else
  fail "no installer: $setup"
fi

echo "Windows checks: $failures failed"
[[ $failures == 0 ]]
