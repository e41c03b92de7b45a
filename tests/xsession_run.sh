#!/usr/bin/env bash
# Runs a command in an X server of its own with a window manager, for test
# suites that need a real window system.
# Usage: xsession_run.sh COMMAND [ARGUMENT...]
set -euo pipefail

work=$(mktemp -d)
pids=()
cleanup() {
    local pid
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
# A failing session start takes a screenshot in the real-window tests; here
# there is nothing to look at yet.
shot() { :; }

source "$(dirname "$0")/xsession.sh"
start_x_session
"$@"
