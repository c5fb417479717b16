#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test through CTest.
set -euo pipefail
source "$(dirname "$0")/tools/setup.sh"
qt_install_packages
qt_build
(cd "$QT_BUILD" && ctest --output-on-failure -j"${QT_JOBS:-$(nproc)}" "$@")
# The whole suite a second time under ASan + UBSan (skip with QT_NO_SANITIZE=1 for quick loops).
if [ -z "${QT_NO_SANITIZE:-}" ]; then
  qt_build_sanitized
  (cd "$QT_SANITIZE_BUILD" && ctest --output-on-failure -j"${QT_JOBS:-$(nproc)}" "$@")
fi
# The tests that run threads a third time under ThreadSanitizer (skip with QT_NO_TSAN=1).
if [ -z "${QT_NO_TSAN:-}" ]; then
  qt_build_tsan
  (cd "$QT_TSAN_BUILD" && ctest --output-on-failure -L threads -j"${QT_JOBS:-$(nproc)}" "$@")
fi
