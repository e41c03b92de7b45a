#!/usr/bin/env bash
# Runs a command in an X server of its own with a window manager, for test
# suites that need a real window system.
# Usage: xsession_run.sh COMMAND [ARGUMENT...]
set -euo pipefail

# A failing session start takes a screenshot in the real-window tests; here
# there is nothing to look at yet.
shot() { :; }

source "$(dirname "$0")/xsession.sh"
open_work
start_x_session
"$@"
