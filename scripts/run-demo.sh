#!/usr/bin/env bash
# Sets up, builds, writes the demo game folder and opens the viewer on it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
build_dir=${KV_BUILD_DIR:-build}
"$build_dir"/tools/kv-make-demo-data demo
exec "$build_dir"/src/kv-item-viewer "$PWD/demo/items.dat"
