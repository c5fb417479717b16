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
  xvfb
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

# The sanitizer pass: the same tree built by clang with AddressSanitizer and UndefinedBehaviorSanitizer
# (float-cast-overflow too) into build-asan/, where any finding fails the test that hit it.
QT_SANITIZE_BUILD=${QT_SANITIZE_BUILD_DIR:-$QT_ROOT/build-asan}
QT_SANITIZE_FLAGS="-fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all -fno-omit-frame-pointer"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:strict_string_checks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

qt_build_sanitized() {
  if [ ! -f "$QT_SANITIZE_BUILD/build.ninja" ] || ! grep -q "QT_TEST_TIMEOUT:STRING=480" "$QT_SANITIZE_BUILD/CMakeCache.txt"; then
    CXX=clang++ cmake -S "$QT_ROOT" -B "$QT_SANITIZE_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQT_FUZZ=OFF -DQT_TEST_TIMEOUT=480 \
      -DCMAKE_CXX_FLAGS="$QT_SANITIZE_FLAGS" -DCMAKE_EXE_LINKER_FLAGS="$QT_SANITIZE_FLAGS"
  fi
  cmake --build "$QT_SANITIZE_BUILD" -- -j"${QT_JOBS:-$(nproc)}"
}

# The thread-sanitizer pass: g++ with -fsanitize=thread into build-tsan/, only the test programs
# labelled "threads" (and the server they run against), so it stays a few minutes.
QT_TSAN_BUILD=${QT_TSAN_BUILD_DIR:-$QT_ROOT/build-tsan}
QT_TSAN_FLAGS="-fsanitize=thread -fno-omit-frame-pointer"
QT_TSAN_TARGETS=(test_engine test_net test_korvat test_platform test_online test_server quarterturn-server art sounds korvat_pictures)
export TSAN_OPTIONS=${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1}
qt_build_tsan() {
  if [ ! -f "$QT_TSAN_BUILD/build.ninja" ]; then
    cmake -S "$QT_ROOT" -B "$QT_TSAN_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQT_FUZZ=OFF -DQT_TEST_TIMEOUT=480 \
      -DCMAKE_CXX_FLAGS="$QT_TSAN_FLAGS" -DCMAKE_EXE_LINKER_FLAGS="$QT_TSAN_FLAGS" -DCMAKE_SHARED_LINKER_FLAGS="$QT_TSAN_FLAGS"
  fi
  cmake --build "$QT_TSAN_BUILD" --target "${QT_TSAN_TARGETS[@]}" -- -j"${QT_JOBS:-$(nproc)}"
}

qt_build() {
  if [ ! -f "$QT_BUILD/build.ninja" ]; then
    cmake -S "$QT_ROOT" -B "$QT_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
  fi
  cmake --build "$QT_BUILD" -- -j"${QT_JOBS:-$(nproc)}"
}
