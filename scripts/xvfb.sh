# Sourced by the run and test scripts: start_xvfb [XVFB_OPTIONS...] starts a virtual X server
# on a free display, exports DISPLAY and IK_XVFB_PID, and stops the server when the calling
# script exits.

start_xvfb() {
    local display_file
    display_file=$(mktemp)
    # -noreset: a server that resets whenever its last client leaves refuses the connections
    # that arrive meanwhile, and the tests connect one after another.
    Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset "$@" 3>"$display_file" \
        >/dev/null 2>&1 &
    export IK_XVFB_PID=$!
    trap 'kill "$IK_XVFB_PID" 2>/dev/null || true' EXIT
    # Generous wait: the machine may be busy with parallel tests and builds.
    for _ in $(seq 300); do
        if [ -s "$display_file" ]; then
            break
        fi
        sleep 0.1
    done
    if [ ! -s "$display_file" ]; then
        echo "Xvfb did not start" >&2
        return 1
    fi
    export DISPLAY=":$(head -n 1 "$display_file")"
    rm -f "$display_file"
}
