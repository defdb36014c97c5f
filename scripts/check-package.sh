#!/usr/bin/env bash
# Builds the Debian package from a built tree and checks it as it lands on a
# user's system: unpacked into a scratch root, the files it installs and the
# dependencies dpkg-shlibdeps found, Debian's package checker (lintian: no
# errors; its warnings are printed), then the installed viewer's --version
# without a display and its window once under Xvfb.
#   scripts/check-package.sh [build-dir] [contents]
# With "contents" it stops after the file list and the dependencies.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=$(realpath "${1:-build}")
scope=${2:-all}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if ! (cd "$build_dir" && cpack -G DEB -B "$work/out") >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log" >&2
  echo "error: cpack could not build the package" >&2
  exit 1
fi
deb=$(ls "$work"/out/kv-item-viewer_*.deb)
root="$work/root"
dpkg -x "$deb" "$root"

expected="/usr/bin/kv-item-viewer
/usr/share/applications/kv-item-viewer.desktop
/usr/share/doc/kv-item-viewer/changelog.gz
/usr/share/doc/kv-item-viewer/copyright
/usr/share/icons/hicolor/scalable/apps/kv-item-viewer.svg
/usr/share/man/man1/kv-item-viewer.1.gz
/usr/share/metainfo/org.karvellan.kvitemviewer.metainfo.xml
/usr/share/mime/packages/kv-item-viewer.xml"
installed=$(cd "$root" && find . ! -type d | sed 's/^\.//' | LC_ALL=C sort)
if [ "$installed" != "$expected" ]; then
  echo "error: the package installs other files than expected:" >&2
  diff <(echo "$expected") <(echo "$installed") >&2 || true
  exit 1
fi

# Found by dpkg-shlibdeps in the binary, never written by hand.
depends=$(dpkg-deb -f "$deb" Depends)
for library in libc6 libqt6core6 libqt6gui6 libqt6widgets6 libsqlite3-0; do
  if ! grep -Eq "(^|, )$library( |,|$)" <<<"$depends"; then
    echo "error: the package does not depend on $library: $depends" >&2
    exit 1
  fi
done
echo "package $(basename "$deb"): files and dependencies as expected"

if ! command -v lintian >/dev/null 2>&1; then
  echo "error: lintian is missing (scripts/setup.sh installs it)" >&2
  exit 1
fi
# Errors fail the check; warnings and the rest are shown for the record.
if ! lintian --fail-on error --display-level '>=info' "$deb" >"$work/lintian.log" 2>&1; then
  cat "$work/lintian.log" >&2
  echo "error: lintian found errors in the package" >&2
  exit 1
fi
sed 's/^/lintian: /' "$work/lintian.log"
[ "$scope" = contents ] && exit 0

viewer="$root/usr/bin/kv-item-viewer"
export XDG_CONFIG_HOME="$work/config"

# No display at all: no X server, no platform chosen.
if ! version=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$viewer" --version 2>"$work/version.err"); then
  cat "$work/version.err" >&2
  echo "error: the installed viewer's --version failed without a display" >&2
  exit 1
fi
version_wanted=$(dpkg-deb -f "$deb" Version)
if ! grep -q "$version_wanted" <<<"$version"; then
  echo "error: --version printed '$version', not version $version_wanted" >&2
  exit 1
fi
echo "installed viewer without a display: $version"

# The window, once, in a real X session.
window_check='
  QT_QPA_PLATFORM=xcb "$0" &
  pid=$!
  found=1
  timeout 60 xdotool search --sync --onlyvisible --pid "$pid" --name "^KV Item Viewer\$" >/dev/null || found=0
  running=1
  kill -0 "$pid" 2>/dev/null || running=0
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  [ "$found" = 1 ] && [ "$running" = 1 ]
'
if ! xvfb-run --auto-servernum --server-args="-screen 0 1024x768x24 -nolisten tcp" \
    bash -c "$window_check" "$viewer"; then
  echo "error: the installed viewer's window did not come up under Xvfb" >&2
  exit 1
fi
echo "installed viewer's window came up under Xvfb"
