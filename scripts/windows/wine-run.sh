#!/usr/bin/env bash
# Runs a Windows program of the cross build under Wine: the build's tests
# (CTest's emulator) and the programs the build itself runs.
#   wine-run.sh [DLL folder...] -- program.exe [arguments...]
# The DLL folders go into WINEPATH. The Wine prefix is KV_WINEPREFIX, else
# the one beside this build (made on first use). Wine doesn't pass QT_*
# variables on to the program, so the prefix's user environment holds them:
# the offscreen platform (a window test under X passes -platform windows) and
# QtTest's log on standard error instead of the debugger.
set -euo pipefail
dlls=()
while [[ $# -gt 0 && $1 != -- ]]; do dlls+=("$1"); shift; done
[[ ${1:-} == -- ]] && shift
[[ $# -ge 1 ]] || { echo "usage: wine-run.sh [DLL folder...] -- program [arguments...]" >&2; exit 2; }

export WINEPREFIX=${KV_WINEPREFIX:-${WINEPREFIX:-$HOME/.cache/kv-item-viewer/wine}}
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
path=$(IFS=';'; echo "${dlls[*]}")
export WINEPATH="${path}${WINEPATH:+;$WINEPATH}"

# One test makes the prefix, the others wait for it.
mkdir -p "$(dirname "$WINEPREFIX")"
(
  flock 9
  if [[ ! -f $WINEPREFIX/.kv-ready ]]; then
    wineboot -i >/dev/null 2>&1 || true
    wineserver -w
    wine reg add 'HKCU\Environment' /v QT_QPA_PLATFORM /d offscreen /f >/dev/null 2>&1
    wine reg add 'HKCU\Environment' /v QT_FORCE_STDERR_LOGGING /d 1 /f >/dev/null 2>&1
    wineserver -w
    touch "$WINEPREFIX/.kv-ready"
  fi
) 9>"$WINEPREFIX.lock"

# The 64-bit loader itself: the "wine" wrapper warns on every run where
# the 32-bit part is not installed, which the programs need not.
if [[ -x /usr/lib/wine/wine64 ]]; then exec /usr/lib/wine/wine64 "$@"; fi
exec wine "$@"
