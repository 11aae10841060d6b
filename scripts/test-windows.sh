#!/usr/bin/env bash
# Runs the tests of the Windows build (scripts/build-windows.sh) under wine, on a virtual X
# display of their own with a window manager (without one, wine blocks about 2 s whenever a
# window hides or goes, and keyboard focus follows the pointer). The wine prefix lives in
# build-windows/wine. Extra arguments are passed to ctest.
set -euo pipefail
cd "$(dirname "$0")/.."

export WINEPREFIX=$PWD/build-windows/wine
export WINEDEBUG=-all
# No dialogs offering to install .NET or the HTML engine while the prefix is made.
export WINEDLLOVERRIDES="mscoree,mshtml="

source scripts/xvfb.sh
start_xvfb
start_openbox

# The wine server and its services start here, outside ctest: started by the first test they
# would inherit ctest's output pipe, and ctest would wait for them until that test's timeout.
# A new prefix takes a while to make.
mkdir -p "$WINEPREFIX"
wineserver -p >/dev/null 2>&1
wine wineboot >/dev/null 2>&1
stop() {
    wineserver -k || true
    stop_started_servers
}
trap stop EXIT

# The demo end to end under wine, driven through XTest by the Linux build's tests of it
# (scripts/test.sh builds them first).
build/tests/app/demo_wine_x_tests

ctest --preset windows "$@"
