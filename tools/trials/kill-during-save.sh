#!/usr/bin/env bash
# Kills a child that saves the player record in a loop (quarterturn-record writing ever newer
# states), at random moments, KILLS times (default 1000). After each kill the record must load and
# be one of the states written: the last one before this child, or one this child wrote. Prints
# the figures: kills, saves, loads, records lost, stray files after a clean save.
#   tools/trials/kill-during-save.sh [KILLS]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${QT_BUILD_DIR:-$root/build}
kills=${1:-1000}
tool=$build/quarterturn-record
seed=$root/tests/fuzz/seed-record.json
cmake --build "$build" --target quarterturn-record >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
record=$work/data/user.data
mkdir -p "$work/data"

state() { sed "s/\"Died\": 3/\"Died\": $1/" "$seed"; }
died() { "$tool" dump "$1" | sed -n 's/.*"Died": *\([0-9]*\).*/\1/p'; }
normal() { "$tool" dump "$1" | sed 's/"Died": *[0-9]*/"Died": N/'; }

state 1 | "$tool" write "$record"
reference=$(normal "$record")
last=1 loaded=0 lost=0 saves=0
for ((trial = 1; trial <= kills; trial++)); do
  base=$((trial * 1000000))
  # The child: a new process per save, each state one Died value higher.
  setsid bash -c "k=$base; while :; do k=\$((k + 1)); sed 's/\"Died\": 3/\"Died\": '\$k'/' '$seed' | '$tool' write '$record' || exit 1; done" &
  child=$!
  sleep "0.0$((RANDOM % 90 + 10))"
  kill -KILL -- "-$child" 2>/dev/null || true
  wait "$child" 2>/dev/null || true
  if ! now=$(died "$record") || [ -z "$now" ] || [ "$(normal "$record")" != "$reference" ]; then
    lost=$((lost + 1))
    echo "kill $trial: the record does not load as a written state" >&2
    cp "$record" "$work/../lost-$trial.data" 2>/dev/null || true
    state "$last" | "$tool" write "$record"
    continue
  fi
  if [ "$now" != "$last" ] && { [ "$now" -le "$base" ] || [ "$now" -ge $((base + 1000000)) ]; }; then
    lost=$((lost + 1))
    echo "kill $trial: the record holds Died $now, neither the last state ($last) nor one of this child's" >&2
  fi
  [ "$now" != "$last" ] && saves=$((saves + now - base))
  loaded=$((loaded + 1))
  last=$now
done
# One clean save afterwards leaves only the record and its backup.
state "$((last + 1))" | "$tool" write "$record"
stray=$(find "$work/data" -type f ! -name user.data ! -name user.data.bak | wc -l)
echo "kills $kills saves_completed_at_least $saves loads $loaded records_lost $lost stray_files_after_a_clean_save $stray"
[ "$lost" -eq 0 ] && [ "$stray" -eq 0 ]
