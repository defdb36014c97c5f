#!/usr/bin/env bash
# Runs the Windows build's tests under Wine: the core's suites through CTest,
# then the checks only the Windows build can show (scripts/windows/checks.sh).
#   scripts/test-windows.sh [WINDOWS-BUILD [LINUX-BUILD]]   (build-windows, build)
# Every run starts from a fresh Wine prefix: the registry holds no settings of
# an earlier run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=$(cd "${1:-$root/build-windows}" && pwd)
linux_build=${2:-$root/build}
export KV_WINEPREFIX=$build_dir/wine-prefix
rm -rf "$KV_WINEPREFIX" "$KV_WINEPREFIX.lock"
start=$(date +%s)
ctest --test-dir "$build_dir" -j"$(nproc)" --output-on-failure
echo "Windows test suite under Wine: $(( $(date +%s) - start )) s"
"$root/scripts/windows/checks.sh" "$build_dir" "$linux_build"
WINEPREFIX=$KV_WINEPREFIX wineserver -k 2>/dev/null || true
