#!/usr/bin/env bash
# The ctest fixture of the tests that need a display. When no DISPLAY is given, "start" starts a
# virtual X server and writes its display and process id to STATE_FILE, where the tests find the
# display (fixture_display.cpp); "stop" ends that server. With a DISPLAY given both do nothing.
#
#   xvfb_fixture.sh start|stop STATE_FILE
set -euo pipefail
action=$1
state_file=$2

case "$action" in
start)
    rm -f "$state_file"
    if [ -n "${DISPLAY:-}" ]; then
        echo "The tests use the given display $DISPLAY."
        exit 0
    fi
    # The server outlives this script without ctest waiting on it.
    source "$(dirname "$0")/../../scripts/xvfb.sh"
    start_detached_xvfb
    echo "$DISPLAY $IK_XVFB_PID" >"$state_file"
    echo "The tests use their own display $(cut -d' ' -f1 "$state_file")."
    ;;
stop)
    if [ -f "$state_file" ]; then
        kill "$(cut -d' ' -f2 "$state_file")" 2>/dev/null || true
        rm -f "$state_file"
    fi
    ;;
*)
    echo "usage: $0 start|stop STATE_FILE" >&2
    exit 2
    ;;
esac
