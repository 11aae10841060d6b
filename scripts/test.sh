#!/usr/bin/env bash
# Installs what is missing, builds the project twice (plain, and with AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs every test of both builds on a virtual X display.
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

# The installed packages serve another project, and the kinematics core needs no graphics.
scripts/check-install.sh build
