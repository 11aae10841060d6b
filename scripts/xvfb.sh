# The one way the scripts and the tests start a virtual X display. Sourced; it defines:
#
#   start_xvfb [XVFB_OPTIONS...]           starts a virtual X server on a free display, exports
#                                          DISPLAY and IK_XVFB_PID; stopped when the calling
#                                          script exits
#   start_detached_xvfb [XVFB_OPTIONS...]  the same for a server that outlives the calling
#                                          script, in a session of its own (the caller stops it)
#   start_openbox                          starts openbox on DISPLAY and waits until it manages
#                                          the screen; exports IK_OPENBOX_PID; stopped when the
#                                          calling script exits, before the server
#   stop_started_servers                   stops what start_xvfb and start_openbox started, for
#                                          scripts that set an exit trap of their own

ik_started_pids=()

stop_started_servers() {
    local pid
    for pid in "${ik_started_pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
}

# launch_xvfb attached|detached [XVFB_OPTIONS...]
launch_xvfb() {
    local mode=$1 display_file
    shift
    display_file=$(mktemp)
    # -noreset: a server that resets whenever its last client leaves refuses the connections
    # that arrive meanwhile, and the tests connect one after another.
    local command=(Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset "$@")
    if [ "$mode" = detached ]; then
        # No inherited output either, so that nobody waits on the server's end of a pipe.
        setsid "${command[@]}" 3>"$display_file" </dev/null >/dev/null 2>&1 &
    else
        "${command[@]}" 3>"$display_file" >/dev/null 2>&1 &
    fi
    export IK_XVFB_PID=$!
    # Generous wait: the machine may be busy with parallel tests and builds.
    for _ in $(seq 300); do
        if [ -s "$display_file" ]; then
            break
        fi
        sleep 0.1
    done
    if [ ! -s "$display_file" ]; then
        echo "Xvfb did not start" >&2
        kill "$IK_XVFB_PID" 2>/dev/null || true
        rm -f "$display_file"
        return 1
    fi
    export DISPLAY=":$(head -n 1 "$display_file")"
    rm -f "$display_file"
}

start_xvfb() {
    launch_xvfb attached "$@"
    ik_started_pids+=("$IK_XVFB_PID")
    trap stop_started_servers EXIT
}

start_detached_xvfb() {
    launch_xvfb detached "$@"
}

start_openbox() {
    openbox --sm-disable >/dev/null 2>&1 &
    export IK_OPENBOX_PID=$!
    ik_started_pids=("$IK_OPENBOX_PID" "${ik_started_pids[@]}")
    trap stop_started_servers EXIT
    # The manager is ready once it names its check window on the root.
    for _ in $(seq 600); do
        if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; then
            return 0
        fi
        if ! kill -0 "$IK_OPENBOX_PID" 2>/dev/null; then
            break
        fi
        sleep 0.1
    done
    echo "openbox did not start" >&2
    return 1
}
