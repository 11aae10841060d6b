#!/usr/bin/env bash
# Installs what is missing, builds the demo and starts it. With a reachable X display the window
# opens there and the demo runs until you quit it. Without one, the demo runs for a few seconds
# on a virtual display (Xvfb), saves its window's picture as a PNG itself (--screenshot) and
# ends.
#
# Environment: IK_SCREENSHOT sets where the screenshot goes (default build/screenshot.png),
# IK_RUN_SECONDS how many whole seconds the headless run lasts before the screenshot (default 3).
# Arguments are handed to the demo (see build/app/ik_demo --help).
#
# With --web it builds the demo's web page instead (scripts/build-web.sh) and serves it on this
# machine only, at the address it prints (port IK_WEB_PORT, default 8000), until interrupted.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "${1:-}" = "--web" ]; then
    scripts/build-web.sh
    port=${IK_WEB_PORT:-8000}
    echo "The demo's page: http://127.0.0.1:$port/"
    cd build-web/web
    exec python3 -m http.server "$port" --bind 127.0.0.1
fi

scripts/install-deps.sh

cmake --preset release >/dev/null
cmake --build --preset release --target ik_demo

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
    exec build/app/ik_demo "$@"
fi

echo "No reachable X display: running the demo on a virtual one."
source scripts/xvfb.sh
start_xvfb

screenshot=${IK_SCREENSHOT:-build/screenshot.png}
mkdir -p "$(dirname "$screenshot")"
# The demo runs at about 60 frames per second.
frames=$(( ${IK_RUN_SECONDS:-3} * 60 ))
status=0
build/app/ik_demo "$@" --screenshot "$screenshot" --frames "$frames" || status=$?
echo "The demo ended with status $status."
exit "$status"
