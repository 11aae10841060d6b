#!/usr/bin/env bash
# Makes the pictures of README.md and docs/robot-arms.md with the demo as a user would, on a
# virtual display, each saved with F12: docs/screenshot.png, solving paused (Space) and the goal
# dragged across the ground away from the effector; docs/robot.png, dart-doc's KR5 (--arm) in a
# wider window with the panel, its tool dragged aside. Needs a built demo, xdotool and dart-doc
# (scripts/install-deps.sh).
#
#   scripts/readme-picture.sh [IK_DEMO]    (default build/app/ik_demo)
set -euo pipefail
cd "$(dirname "$0")/.."
demo=$(realpath "${1:-build/app/ik_demo}")
out=$PWD/docs/screenshot.png
robot_out=$PWD/docs/robot.png
kr5="/usr/share/doc/dart/data/urdf/KR5/KR5 sixx R650.urdf"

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
kill "$demo_pid"
wait "$demo_pid" 2>/dev/null || true
rm -f "$work/output"

# The robot, in a window wide enough that the panel, placed in its top-right corner when it is
# first shown, leaves the arm in the middle clear. The tool starts at 782, 172 of 1440 × 810.
(cd "$work" && exec "$demo" --arm "$kr5" >"$work/output") &
demo_pid=$!
wait_for "the demo's window" find_window
xdotool windowfocus --sync "$window"
xdotool windowsize --sync "$window" 1440 810
sleep 2
xdotool mousemove --window "$window" 782 172 mousedown 1
for point in "776 172" "770 172" "763 172"; do
    sleep 1
    # shellcheck disable=SC2086 # x and y are separate words
    xdotool mousemove --window "$window" $point
done
sleep 1
xdotool mouseup 1
sleep 3
xdotool key h
sleep 2
xdotool key F12
wait_for "the robot's picture" saved
picture=$(sed -n "s/^Saved the window's picture to //p" "$work/output" | head -n 1)
cp "$picture" "$robot_out"
echo "Wrote $robot_out"
