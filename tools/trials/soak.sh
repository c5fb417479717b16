#!/usr/bin/env bash
# One hour of random taps over every shipped level in one headless process, resident memory
# sampled each minute; the last line gives the slope in KB per minute (flat is the goal).
#   tools/trials/soak.sh [MINUTES] [LOG]      (default 60 minutes, log in build/soak.log)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${QT_BUILD_DIR:-$root/build}
minutes=${1:-60}
log=${2:-$build/soak.log}
cmake --build "$build" --target quarterturn-soak >/dev/null
"$build/quarterturn-soak" --minutes "$minutes" 2>>"$log.stderr" | tee "$log"
