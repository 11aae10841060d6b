#!/usr/bin/env bash
# Runs a command on a fresh virtual X server of its own and exits with the command's status.
# The server (and the window manager) stop when the command ends.
#
#   run_on_own_server.sh [--window-manager] [--without-glx] COMMAND [ARGUMENTS...]
#
# --window-manager  openbox manages the server's windows
# --without-glx     the server offers no GLX extension
set -euo pipefail

window_manager=false
server_options=()
while [ $# -gt 0 ]; do
    case "$1" in
        --window-manager) window_manager=true ;;
        --without-glx) server_options+=(-extension GLX) ;;
        *) break ;;
    esac
    shift
done

# A sanitizer build's preload comes as IK_COMMAND_PRELOAD: it is meant for the command only,
# not for this shell, the server or the manager.
command_preload=${IK_COMMAND_PRELOAD:-}

source "$(dirname "$0")/../../scripts/xvfb.sh"
start_xvfb "${server_options[@]}"

if $window_manager; then
    start_openbox
fi

status=0
if [ -n "$command_preload" ]; then
    LD_PRELOAD=$command_preload "$@" || status=$?
else
    "$@" || status=$?
fi
exit "$status"
