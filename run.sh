#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game: in a window when there is a display,
# otherwise headless (the run's result is printed as one JSON line).
set -euo pipefail
source "$(dirname "$0")/tools/setup.sh"
qt_install_packages
qt_build
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$QT_BUILD/quarterturn" "$@"
fi
echo "No display found: level 1 plays its stored solution headless."
exec "$QT_BUILD/quarterturn" --headless --scene Level1 --solution --seconds 60 "$@"
