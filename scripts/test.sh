#!/usr/bin/env bash
# Installs what is missing, builds the project twice with the CMake presets (release into build/,
# and sanitize, with AddressSanitizer and UndefinedBehaviorSanitizer, into build-sanitize/), runs
# every test of both builds on a virtual X display, then checks the release build as a release:
# the installed packages with examples/reach, clang-tidy, and the Debian package.
# Then it cross-builds the project for Windows and runs the Windows tests under wine on a
# display of their own, unless given --no-windows, and builds the web page and runs its checks in
# Chromium, unless given --no-web (quicker local runs; CI runs them all).
#
#   scripts/test.sh [--no-windows] [--no-web]
set -euo pipefail
cd "$(dirname "$0")/.."

windows=1
web=1
for argument in "$@"; do
    case "$argument" in
        --no-windows) windows=0 ;;
        --no-web) web=0 ;;
        *)
            echo "Usage: scripts/test.sh [--no-windows] [--no-web]" >&2
            exit 2
            ;;
    esac
done

scripts/install-deps.sh

for preset in release sanitize; do
    cmake --preset "$preset"
    cmake --build --preset "$preset"
done

# The tests get an X server of their own, never the desktop's: some of them send input.
source scripts/xvfb.sh
start_xvfb

ctest --preset release
ctest --preset sanitize

# The release checks, each timed.
for check in check-install check-tidy check-package; do
    start=$(date +%s)
    "scripts/$check.sh" build
    echo "$check took $(($(date +%s) - start)) s"
done

if [ "$windows" = 1 ]; then
    scripts/build-windows.sh
    scripts/test-windows.sh
fi

if [ "$web" = 1 ]; then
    start=$(date +%s)
    scripts/test-web.sh
    echo "the web leg took $(($(date +%s) - start)) s"
fi
