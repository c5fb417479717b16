#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test through CTest.
set -euo pipefail
source "$(dirname "$0")/tools/setup.sh"
qt_install_packages
qt_build
cd "$QT_BUILD"
ctest --output-on-failure -j"$(nproc)" "$@"
