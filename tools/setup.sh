#!/usr/bin/env bash
# Shared by run.sh and test.sh: install the Debian packages the build needs, then configure and build.
# Sourced, not run; both steps are quick no-ops when nothing changed.
set -euo pipefail

QT_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
QT_BUILD=${QT_BUILD_DIR:-$QT_ROOT/build}

QT_PACKAGES=(
  g++ cmake ninja-build pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libbox2d-dev nlohmann-json3-dev libcurl4-openssl-dev libcpp-httplib-dev libimgui-dev libssl-dev
  libsqlite3-dev libpq-dev zlib1g-dev libbrotli-dev postgresql
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-wqy-microhei
  clang libclang-rt-14-dev
  mono-mcs mono-runtime
  librsvg2-bin
)

qt_install_packages() {
  local missing=()
  for pkg in "${QT_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

qt_build() {
  if [ ! -f "$QT_BUILD/build.ninja" ]; then
    cmake -S "$QT_ROOT" -B "$QT_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
  fi
  cmake --build "$QT_BUILD" -- -j"$(nproc)"
}
