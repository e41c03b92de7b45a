#!/usr/bin/env bash
# The autosave on a full disk, in the real window: work kept while there was
# room, then the disk full, an edit that cannot be kept (said), a crash, and
# a start with the disk still full that offers the earlier work back and
# restores its text. The state folder is a tiny tmpfs of its own, which only
# root can mount: elsewhere the test is skipped (77).
# Usage: tracewindow_fulldisk_test.sh CYCLEWORK_TRACE_BINARY SCREENSHOT_DIR
set -euo pipefail

if [ -z "${CYCLEWORK_IN_DBUS_SESSION:-}" ]; then
    export CYCLEWORK_IN_DBUS_SESSION=1
    exec dbus-run-session -- "$0" "$@"
fi

binary=$1
source "$(dirname "$0")/../support/xsession.sh"
source "$(dirname "$0")/../support/atspievents.sh"
open_work
open_shots "$2"

state="$work/state"
mkdir -p "$state"
if [ "$(id -u)" -ne 0 ] || ! mount -t tmpfs -o size=512k tmpfs "$state" 2>/dev/null; then
    echo "SKIP: a small tmpfs cannot be mounted here"
    exit 77
fi
unmount() {
    local pid
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    umount "$state" 2>/dev/null || true
    close_work
}
trap unmount EXIT

start_x_session
export XDG_STATE_HOME="$state" XDG_DATA_HOME="$work/data"
probe=(/usr/bin/python3 "$(dirname "$0")/../support/atspi_probe.py")
app=$(basename "$binary")
events="$work/events.txt"
: >"$events"
# As a screen reader would, a listener first: the bus it starts is the one
# the window then speaks on.
"${probe[@]}" listen "$events" 2>"$work/probe.log" &
pids+=($!)
wait_for 10 grep -q '^listening' "$events" || fail "the AT-SPI listener did not start: $(cat "$work/probe.log")"
keys() { xdotool key --delay 60 "$@"; }
kept() { grep -lqF "$1" "$state"/cyclework-trace/unsaved-work-*.json 2>/dev/null; }
program_text() { ask text "$app" Pseudocode; }
program_has() { program_text | grep -F "$1" >/dev/null; }

step "work kept while there is room"
start_heard "Cyclework Trace" env QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$binary"
# A key pressed while a loaded machine is still drawing the window may be
# lost: each step is pressed again until what it does is seen.
my_program() { xdotool getactivewindow getwindowname | grep -q 'My program'; }
editor_focused() { since "$1" | grep 'state-changed:focused text|Pseudocode 1' >/dev/null; }
for attempt in $(seq 5); do keys alt+a End Up; wait_for 3 my_program && break; done
my_program || fail "My program was not chosen"
for attempt in $(seq 5); do
    mark "focus-$attempt"
    keys alt+s
    wait_for 3 editor_focused "focus-$attempt" && break
done
editor_focused "focus-$attempt" || fail "the program did not take the focus: $(since focus-1)"
xdotool type --delay 15 "print(1111)"
wait_for 10 kept "print(1111)" || fail "the work was never kept"

step "the disk fills: the next edit cannot be kept, and that is said"
dd if=/dev/zero of="$state/filler" bs=4k 2>/dev/null || true
xdotool type --delay 15 " print(2222)"
wait_for 15 has_window "^Unsaved Work" || fail "the failed autosave was not said"
shot 01-cannot-keep
kept "print(1111)" || fail "the earlier copy is gone"

step "a crash, then a start with the disk still full offers the earlier work"
kill -9 "$program"
wait "$program" 2>/dev/null || true
start_window "Restore Work" env QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$binary"
active_window "Restore Work" || fail "the offer did not take the keys"
shot 02-restore-offered
keys Return
wait_for 5 no_window "Restore Work" || fail "the offer did not close"
wait_for 10 sh -c "xdotool search --onlyvisible --name 'My program' >/dev/null" ||
    fail "the work did not come back to My program"
app_ready "$app" || fail "the window never answered over AT-SPI: $("${probe[@]}" texts "$app" 2>&1 | head -5)"
wait_for 10 program_has "print(1111)" ||
    fail "the restored program is '$(program_text)'"
# Still full: the new window cannot keep a copy either, and says so.
wait_for 15 has_window "^Unsaved Work" || fail "the full disk was not said after the restore"
shot 03-restored
kept "print(1111)" || fail "the copy that was restored is gone while it cannot be kept anew"
echo "PASS: screenshots in $shots"
