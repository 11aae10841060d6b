#!/usr/bin/env bash
# Installs what is missing, builds the project twice (plain, and with AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs every test of both builds on a virtual X display. Then
# cross-builds it for Windows and runs the Windows tests under wine on a display of their own.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

configure_and_build() {
    local dir=$1
    shift
    cmake -S . -B "$dir" -G Ninja -DIK_WERROR=ON "$@"
    cmake --build "$dir"
}
configure_and_build build -DCMAKE_BUILD_TYPE=RelWithDebInfo
configure_and_build build-sanitize -DCMAKE_BUILD_TYPE=Debug -DIK_SANITIZE=ON \
    -DIK_BUILD_BENCHMARKS=OFF

# The tests get an X server of their own, never the desktop's: some of them send input.
source scripts/xvfb.sh
start_xvfb

ctest --test-dir build --output-on-failure -j2
ctest --test-dir build-sanitize --output-on-failure -j2

scripts/build-windows.sh
scripts/test-windows.sh
