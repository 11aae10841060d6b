#!/usr/bin/env bash
# Makes the README's picture, docs/screenshot.png, with the demo as a user would: on a virtual
# display, solving paused (Space), the goal dragged across the ground away from the effector,
# and the window's picture saved with F12. Needs a built demo and xdotool
# (scripts/install-deps.sh).
#
#   scripts/readme-picture.sh [IK_DEMO]    (default build/app/ik_demo)
set -euo pipefail
cd "$(dirname "$0")/.."
demo=$(realpath "${1:-build/app/ik_demo}")
out=$PWD/docs/screenshot.png

source scripts/xvfb.sh
start_xvfb
work=$(mktemp -d)
demo_pid=""
trap 'kill "$IK_XVFB_PID" $demo_pid 2>/dev/null || true; rm -rf "$work"' EXIT

# The demo saves F12's picture in its working folder and prints the path once it is written.
(cd "$work" && exec "$demo" >"$work/output") &
demo_pid=$!

# wait_for <what> <command...>: runs the command until it succeeds, for at most 30 s.
wait_for() {
    local what=$1
    shift
    for _ in $(seq 300); do
        if "$@"; then
            return 0
        fi
        sleep 0.1
    done
    echo "Gave up waiting for $what." >&2
    exit 1
}
find_window() {
    window=$(xdotool search --onlyvisible --name '^Inverse Kinematics - ' 2>/dev/null | head -n 1)
    [ -n "$window" ]
}
wait_for "the demo's window" find_window
xdotool windowfocus --sync "$window"

# Paused, the arm stays where it is while the goal moves. The goal starts on the effector (at
# 275, 413 in the 1024 × 768 window). The goal follows the pointer only in frames drawn while the
# button is held, so each step waits for a few frames even on a busy machine running Mesa's
# software renderer.
sleep 2
xdotool key space
sleep 1
xdotool mousemove --window "$window" 275 413 mousedown 1
for point in "400 480" "550 560" "700 600"; do
    sleep 1
    # shellcheck disable=SC2086 # x and y are separate words
    xdotool mousemove --window "$window" $point
done
sleep 1
xdotool mouseup 1
xdotool key F12

saved() { grep -q "^Saved the window's picture to " "$work/output"; }
wait_for "the picture" saved
picture=$(sed -n "s/^Saved the window's picture to //p" "$work/output" | head -n 1)
cp "$picture" "$out"
echo "Wrote $out"
