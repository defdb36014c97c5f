#!/usr/bin/env bash
# The shared-mime-info type, compiled as the system compiles it: files named
# items.dat are the viewer's, no other .dat file is.
#   mime-glob.sh <mime-package.xml>
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/mime/packages"
cp "$1" "$work/mime/packages/kv-item-viewer.xml"
update-mime-database "$work/mime" >/dev/null
globs=$(grep 'application/x-karvellan-items' "$work/mime/globs2" || true)
if [ "$(cut -d: -f3 <<<"$globs")" != "items.dat" ]; then
  echo "error: the type claims these names: ${globs:-none}" >&2
  exit 1
fi
echo "application/x-karvellan-items claims items.dat only"
