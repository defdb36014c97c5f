#!/usr/bin/env bash
# The real window of the Windows build, under Wine on an X server with
# openbox as window manager, used as a player would:
#   window-check.sh WINDOWS-BUILD ITEMS-FILE ARTEFACTS-FOLDER
# on the X display in DISPLAY (checks.sh gives it one with xvfb-run). It
# starts kv-item-viewer.exe on the items file in a Wine prefix with no
# settings yet, clicks the list's first row, closes the window as the window
# manager does, and checks:
# - the window comes up titled "KV Item Viewer", with the list filled;
# - the click shows that item's card and selects the row;
# - the viewer ends with status 0, and the registry then holds the key
#   HKEY_CURRENT_USER\Software\Karvellan\KV Item Viewer with exactly the
#   values of "Preferences" and "Sorting" the first run saves, with their
#   types (texts REG_SZ, numbers REG_DWORD).
# Screenshots land in the artefacts folder (windows-start.png,
# windows-card.png). Prints PASS/FAIL lines; exit status 1 on a failure.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
win=$(cd "$1" && pwd)
items=$2
artefacts=$(mkdir -p "$3" && cd "$3" && pwd)
[[ -n ${DISPLAY:-} ]] || { echo "error: no X display (run it through xvfb-run)" >&2; exit 2; }
for tool in openbox xdotool xwininfo xprop import compare convert; do
  command -v $tool >/dev/null || { echo "error: $tool is missing (scripts/setup.sh installs it)" >&2; exit 2; }
done
export KV_WINEPREFIX=${KV_WINEPREFIX:-$win/wine-prefix}
mapfile -t dlls < <(sed -n 's/^KV_WINDOWS_DLL_DIRS:INTERNAL=//p' "$win/CMakeCache.txt" | tr ';' '\n')
run() { "$root/scripts/windows/wine-run.sh" "${dlls[@]}" -- "$@"; }
failures=0
pass() { echo "PASS  $1"; }
fail() { echo "FAIL  $1"; failures=$((failures + 1)); }
key='HKCU\Software\Karvellan\KV Item Viewer'

pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
}
trap cleanup EXIT

# A prefix of its own state: no settings of an earlier run.
run reg delete "$key" /f >/dev/null 2>&1 || true

openbox --sm-disable >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done

windows_items=$(run winepath -w "$items" 2>/dev/null | tr -d '\r')
run "$win/src/kv-item-viewer.exe" -platform windows "$windows_items" >"$artefacts/windows-viewer.log" 2>&1 &
viewer=$!
pids+=($viewer)

window=""
for _ in $(seq 120); do
  window=$(xdotool search --onlyvisible --name '^KV Item Viewer$' 2>/dev/null | head -1 || true)
  [[ -n $window ]] && break
  sleep 0.5
done
if [[ -z $window ]]; then
  fail "the window did not come up within a minute"
  import -window root "$artefacts/windows-start.png" || true
  echo "Windows window checks: $failures failed"
  exit 1
fi
pass "the window comes up titled \"KV Item Viewer\""

# A picture once the window stopped changing (the list is built after it shows).
settled() { # file
  local previous="" now
  for _ in $(seq 40); do
    sleep 0.5
    import -window "$window" "$1"
    now=$(md5sum < "$1")
    [[ $now == "$previous" ]] && return 0
    previous=$now
  done
}
region_differs() { # a.png b.png WxH+X+Y
  local changed
  changed=$(compare -metric AE <(convert "$1" -crop "$3" +repage png:-) <(convert "$2" -crop "$3" +repage png:-) null: 2>&1 || true)
  [[ ${changed%% *} != 0 ]]
}

settled "$artefacts/windows-start.png"
read -r width height < <(xwininfo -id "$window" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w, h}')
# The form is 792 × 566 below the row of the menu bar and the find field.
top=$((height - 566))
if [[ $width == 792 && $top -ge 16 && $top -le 60 ]]; then
  pass "the window is the form's size (792 × 566 under a menu row of $top)"
else
  fail "the window is ${width} × ${height}, not the form's 792 wide with a menu row above its 566"
fi
list="168x60+18+$((top + 18))"
card="594x489+199+$((top + 16))"
blank=$(convert "$artefacts/windows-start.png" -crop "$list" +repage -format '%k' info:)
if [[ $blank -gt 2 ]]; then
  pass "the list shows rows ($blank colours in its first rows)"
else
  fail "the list looks empty"
fi

xdotool mousemove --window "$window" 60 $((top + 22)) click 1
settled "$artefacts/windows-card.png"
if region_differs "$artefacts/windows-start.png" "$artefacts/windows-card.png" "$card"; then
  pass "a click on the first row shows its card"
else
  fail "the card did not change after the click on the first row"
fi
if region_differs "$artefacts/windows-start.png" "$artefacts/windows-card.png" "$list"; then
  pass "the row clicked shows as selected"
else
  fail "the row clicked did not show as selected"
fi

# Closed as the window manager closes a window (its close button, Alt+F4).
timeout 10 xdotool windowactivate --sync "$window" key --clearmodifiers alt+F4 || true
status=""
for _ in $(seq 60); do
  if ! kill -0 "$viewer" 2>/dev/null; then
    wait "$viewer" && status=0 || status=$?
    break
  fi
  sleep 0.5
done
if [[ $status == 0 ]]; then
  pass "the viewer ends with status 0 when its window is closed"
else
  fail "the viewer did not end with status 0 after its window was closed (${status:-still running})"
fi
WINEPREFIX=$KV_WINEPREFIX wineserver -w 2>/dev/null || true

# The registry: value name, type and data, one per line ("name|type|data").
# Read from reg's export (UTF-16), which keeps every character of a file name;
# reg query's console output has only the console's code page.
values() { # subkey
  local file=$artefacts/registry-$1.reg
  rm -f "$file"
  run reg export "$key\\$1" "$(run winepath -w "$file" 2>/dev/null | tr -d '\r')" /y >/dev/null 2>&1 || true
  [[ -f $file ]] || return 0
  iconv -f UTF-16 -t UTF-8 "$file" | tr -d '\r' | python3 -c "$reg_values" | sort
}
# A .reg file's "name"=value lines as name|type|data, as reg query names them.
reg_values=$(cat <<'EOF'
import re, sys
unescape = lambda text: re.sub(r'\\(.)', r'\1', text)
for line in sys.stdin:
    m = re.match(r'"((?:[^"\\]|\\.)*)"=(.*)$', line.rstrip('\n'))
    if not m:
        continue
    name, data = unescape(m.group(1)), m.group(2)
    if data.startswith('dword:'):
        print('%s|REG_DWORD|%#x' % (name, int(data[6:], 16)))
    elif data.startswith('"'):
        print('%s|REG_SZ|%s' % (name, unescape(data[1:-1])))
    else:
        print('%s|other|%s' % (name, data))
EOF
)
expected_preferences=$(sort <<EOF
Filename|REG_SZ|$windows_items
Show armors|REG_SZ|0
Show helms|REG_SZ|1
Show amulets|REG_SZ|1
Show rings & bracelets|REG_SZ|1
Show gloves|REG_SZ|1
Show weapons|REG_SZ|1
Show shields|REG_SZ|1
Show legs|REG_SZ|1
Show boots|REG_SZ|1
Show other items|REG_SZ|1
Smithing items only|REG_SZ|1
Show unnamed items|REG_SZ|0
Alternate language|REG_SZ|0
EOF
)
expected_sorting=$(sort <<EOF
Sort type|REG_DWORD|0x0
Sort by bonus type|REG_DWORD|0x0
Sort by requirement type|REG_DWORD|0x0
Sort by property|REG_DWORD|0x0
EOF
)
for subkey in Preferences Sorting; do
  expected=expected_${subkey,,}
  got=$(values "$subkey")
  if [[ $got == "${!expected}" ]]; then
    pass "the registry's \"$subkey\" holds exactly the values and types the first run saves"
  else
    fail "the registry's \"$subkey\" differs (expected, then found):"
    diff <(echo "${!expected}") <(echo "$got") || true
  fi
done
echo "other subkeys of the key: $(run reg query "$key" 2>/dev/null | tr -d '\r' | sed -n 's/^HKEY_CURRENT_USER.*\\KV Item Viewer\\//p' | grep -v -x -e Preferences -e Sorting | paste -sd, -)"

echo "Windows window checks: $failures failed"
[[ $failures == 0 ]]
