#!/usr/bin/env bash
# The tracing window with a real screen reader: Orca runs on the window's own
# accessibility bus with its debug log on, and what it speaks ("SPEECH
# OUTPUT" there; no synthesizer is needed) is checked against what a blind
# student must hear: the exercise said on Practice; looking at the output
# before checking says that the check will not count and then the output,
# both; the desk check said when turned on and off; the help page read a
# line at a time with the arrows.
# Usage: tracewindow_orca_test.sh CYCLEWORK_TRACE_BINARY SCREENSHOT_DIR
set -euo pipefail

command -v orca >/dev/null || { echo "SKIP: Orca is not installed"; exit 77; }
if [ -z "${CYCLEWORK_IN_DBUS_SESSION:-}" ]; then
    export CYCLEWORK_IN_DBUS_SESSION=1
    exec dbus-run-session -- "$0" "$@"
fi

binary=$1
source "$(dirname "$0")/../support/xsession.sh"
open_work
open_shots "$2"
start_x_session
export XDG_STATE_HOME="$work/state" XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"
mkdir -p "$XDG_CONFIG_HOME"

spoken="$work/orca.debug"
orca --debug-file "$spoken" -d speech >"$work/orca.log" 2>&1 &
pids+=($!)
said() { grep -a 'SPEECH OUTPUT:' "$spoken" 2>/dev/null || true; }
# spoke MARK PATTERN: waits until Orca has spoken PATTERN (grep -E) since
# MARK (a count of what it had spoken). Orca writes its log in blocks: a
# Shift now and then makes it write more, and types nothing.
mark() { said | wc -l; }
spoke() {
    local from=$1 pattern=$2 deadline=$((SECONDS + 60))
    until said | tail -n +"$((from + 1))" | grep -Eq -- "$pattern"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        xdotool key shift
        sleep 0.5
    done
}
key() { xdotool key --delay 100 "$@"; }

# Orca up first, so that the window meets a screen reader when it starts.
logged() { grep -aq -- "$1" "$spoken" 2>/dev/null; }
for _ in $(seq 120); do
    logged "Startup complete" && break
    xdotool key shift
    sleep 0.5
done
logged "Startup complete" || fail "Orca did not start: $(cat "$work/orca.log")"
# Orca finds the window and speaks of it: it is listening. On a loaded
# machine the window may come before Orca follows the focus: the chooser
# is focused again until Orca speaks of it.
start_window "Cyclework Trace" env QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$binary"
for attempt in 1 2 3; do
    spoke 0 "Cyclework Trace frame|Algorithm: combo box" && break
    key alt+a
done
spoke 0 "Cyclework Trace frame|Algorithm: combo box" ||
    fail "Orca never spoke of the window: $(tail -c 2000 "$spoken" 2>/dev/null; cat "$work/orca.log")"
key Escape

step "Practice: the exercise is said"
at=$(mark)
key ctrl+shift+p
spoke "$at" "notification Practice: exercise [a-z-]+-v2-[0-9]+ \(" ||
    fail "the exercise was not spoken: $(said | tail -n +"$((at + 1))")"

step "the output looked at first: that the check will not count, and the output, both spoken"
at=$(mark)
key ctrl+shift+o
spoke "$at" "will not count towards your progress\. Output shown, [0-9]+ lines?\." ||
    fail "the warning and the output were not both spoken: $(said | tail -n +"$((at + 1))")"
shot 01-looked-first

step "the desk check, on and off"
at=$(mark)
key ctrl+d
spoke "$at" "notification Desk check on" || fail "Desk check on was not spoken: $(said | tail -n +"$((at + 1))")"
at=$(mark)
key ctrl+d
spoke "$at" "notification Desk check off" ||
    fail "Desk check off was not spoken: $(said | tail -n +"$((at + 1))")"

step "the help page, read with the arrows"
at=$(mark)
key F1
spoke "$at" "Getting Started" || fail "the help page was not spoken: $(said | tail -n +"$((at + 1))")"
at=$(mark)
key ctrl+Home Down Down
spoke "$at" "Predict first|Choose a program" ||
    fail "the arrows read no line of the help page: $(said | tail -n +"$((at + 1))")"
shot 02-help
key Escape
echo "ok"
