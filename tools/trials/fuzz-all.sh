#!/usr/bin/env bash
# Runs every fuzz target for long, one after another, each on its own corpus kept in the build tree
# (seeded from its seeds on the first run), and prints executions and crashes per target.
#   tools/trials/fuzz-all.sh [SECONDS_EACH]      (default 600)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${QT_BUILD_DIR:-$root/build}
seconds=${1:-600}
cmake --build "$build" >/dev/null
targets=$build/tests/fuzz/targets.txt
[ -f "$targets" ] || { echo "no fuzz targets were configured (clang and libclang-rt-14-dev are needed)" >&2; exit 1; }
failed=0
while IFS=';' read -r name binary dict maxlen seeds; do
  corpus=$build/tests/fuzz/$name/long-corpus
  artifacts=$build/tests/fuzz/$name/long-artifacts
  mkdir -p "$corpus" "$artifacts"
  for seed in ${seeds//;/ }; do
    if [ -d "$seed" ]; then find "$seed" -maxdepth 1 -type f -exec cp -n {} "$corpus" \; ; else cp -n "$seed" "$corpus"; fi
  done
  log=$build/tests/fuzz/$name/long.log
  status=0
  "$binary" "$corpus" -dict="$dict" -max_len="$maxlen" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 \
    -print_final_stats=1 -artifact_prefix="$artifacts/" >"$log" 2>&1 || status=$?
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  crashes=$(find "$artifacts" -type f | wc -l)
  echo "$name executions ${execs:-?} crashes $crashes exit $status (log $log)"
  [ "$status" -eq 0 ] && [ "$crashes" -eq 0 ] || failed=1
done <"$targets"
exit $failed
