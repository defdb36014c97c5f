#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (KV_FUZZ, with the sanitizers) and
# runs each for a bounded time.
#
#   scripts/fuzz.sh [seconds-per-target] [target...]
#
# Targets: item_card item_list creations item_picture query item_diff export
# catalogue_text (all when none given);
# default time 60 seconds each. Each target grows its corpus in
# build-fuzz/corpus/<target>, starting from the seeds the fixture code writes
# and from what is kept in fuzz/corpus/<target>. A finding is written to
# build-fuzz/findings/<target>/ and makes the script fail; keep it in
# fuzz/corpus/<target>/ once it is fixed, so the replay tests run it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(item_card item_list creations item_picture query item_diff export catalogue_text)
build_dir=${KV_FUZZ_BUILD_DIR:-build-fuzz}
jobs=${KV_JOBS:-2}

CC=clang CXX=clang++ cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKV_FUZZ=ON -DKV_SANITIZE=ON -DKV_BUILD_TESTS=OFF >/dev/null
cmake --build "$build_dir" -j"$jobs" --target kv-fuzz-seeds "${targets[@]/#/fuzz_}"

export ASAN_OPTIONS=detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp
export QT_QPA_PLATFORM=offscreen

failed=()
for target in "${targets[@]}"; do
  corpus=$build_dir/corpus/$target
  findings=$build_dir/findings/$target
  mkdir -p "$corpus" "$findings"
  cp -n "$build_dir"/fuzz/seeds/"$target"/* "$corpus"/ 2>/dev/null || true
  [ -d fuzz/corpus/"$target" ] && cp -n fuzz/corpus/"$target"/* "$corpus"/ 2>/dev/null || true
  # The list target: items files of up to eleven records; the diff: two
  # versions of a few records with their recipes; the export: a few records
  # and recipes (listed past a block of the writers by a flag, not by size);
  # the card and recipe targets: a record with its names; the picture target:
  # small image files; the query target: a find text and a few records; the
  # catalogue's escaping: a text.
  case $target in
    item_list|item_diff|export) max_len=8192 ;;
    item_picture) max_len=16384 ;;
    catalogue_text) max_len=1024 ;;
    *) max_len=4096 ;;
  esac
  options=(-max_total_time="$seconds" -max_len="$max_len" -timeout=10 -rss_limit_mb=2048
           -print_final_stats=1 -artifact_prefix="$findings"/)
  [ -f fuzz/"$target".dict ] && options+=(-dict=fuzz/"$target".dict)
  echo "== fuzz_$target for ${seconds}s"
  log=$build_dir/findings/$target.log
  if "$build_dir"/fuzz/fuzz_"$target" "${options[@]}" "$corpus" >"$log" 2>&1; then
    grep -E '^#[0-9]+[[:space:]]+DONE|^stat::number_of_executed_units|^stat::peak_rss_mb' "$log" || tail -3 "$log"
  else
    tail -40 "$log"
    failed+=("$target")
  fi
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz targets with findings: ${failed[*]} (inputs in $build_dir/findings/)" >&2
  exit 1
fi
