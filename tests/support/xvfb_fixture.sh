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
    display_file=$(mktemp)
    # A session of its own and no inherited output, so that the server outlives this script
    # without ctest waiting on it. -noreset: see scripts/xvfb.sh.
    setsid Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset 3>"$display_file" \
        </dev/null >/dev/null 2>&1 &
    pid=$!
    for _ in $(seq 300); do
        if [ -s "$display_file" ]; then
            break
        fi
        sleep 0.1
    done
    if [ ! -s "$display_file" ]; then
        echo "Xvfb did not start" >&2
        kill "$pid" 2>/dev/null || true
        exit 1
    fi
    echo ":$(head -n 1 "$display_file") $pid" >"$state_file"
    rm -f "$display_file"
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
