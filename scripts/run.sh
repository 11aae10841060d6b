#!/usr/bin/env bash
# Installs what is missing, builds the demo and starts it. With a reachable X display the window
# opens there and the demo runs until you quit it. Without one, the demo runs for a few seconds
# on a virtual display (Xvfb), a screenshot of its window is saved as a PNG, and the demo is
# asked to close like a window whose close box was clicked.
#
# Environment: IK_SCREENSHOT sets where the screenshot goes (default build/screenshot.png),
# IK_RUN_SECONDS how long the headless run lasts before the screenshot (default 3).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

cmake --preset release >/dev/null
cmake --build --preset release --target ik_demo send_close_request

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
    exec build/app/ik_demo
fi

echo "No reachable X display: running the demo on a virtual one."
source scripts/xvfb.sh
start_xvfb

build/app/ik_demo &
demo_pid=$!

title='^Inverse Kinematics - Corvandi - 2014$'
window=""
for _ in $(seq 300); do
    window=$(xdotool search --onlyvisible --name "$title" 2>/dev/null | head -n 1 || true)
    if [ -n "$window" ]; then
        break
    fi
    if ! kill -0 "$demo_pid" 2>/dev/null; then
        echo "The demo ended before its window appeared." >&2
        wait "$demo_pid"
        exit 1
    fi
    sleep 0.1
done
if [ -z "$window" ]; then
    echo "The demo window did not appear." >&2
    kill "$demo_pid"
    exit 1
fi

sleep "${IK_RUN_SECONDS:-3}"
screenshot=${IK_SCREENSHOT:-build/screenshot.png}
mkdir -p "$(dirname "$screenshot")"
import -window "$window" "$screenshot"
echo "Screenshot of the demo window saved to $(realpath "$screenshot")"

build/tests/tools/send_close_request "$window"
status=0
wait "$demo_pid" || status=$?
echo "The demo ended with status $status."
exit "$status"
