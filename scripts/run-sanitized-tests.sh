#!/usr/bin/env bash
# Builds the viewer, the tools and every test with AddressSanitizer and
# UndefinedBehaviorSanitizer (KV_SANITIZE) and runs the whole suite that way.
# Undefined behaviour and leaks fail the test they happen in.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
build_dir=${KV_SANITIZE_BUILD_DIR:-build-asan}
jobs=${KV_JOBS:-2}
launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKV_SANITIZE=ON "${launcher[@]}" >/dev/null
cmake --build "$build_dir" -j"$jobs"
ctest --test-dir "$build_dir" --output-on-failure -j"$jobs"
