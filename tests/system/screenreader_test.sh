#!/usr/bin/env bash
# Starts the real program on its own X server and accessibility bus, drives it
# with real mouse and keyboard events and checks what a screen reader is told
# over AT-SPI: no caret or selection news from a view without the focus, a
# caret in the output view that the keys move, the algorithm group's name
# given once.
# Usage: screenreader_test.sh CYCLEWORK_BINARY SCREENSHOT_DIR
set -euo pipefail

# The accessibility bus hangs off the session bus: run in a session of our own.
if [ -z "${CYCLEWORK_IN_DBUS_SESSION:-}" ]; then
    export CYCLEWORK_IN_DBUS_SESSION=1
    exec dbus-run-session -- "$0" "$@"
fi

binary=$1
source "$(dirname "$0")/../support/xsession.sh"
source "$(dirname "$0")/../support/atspievents.sh"
open_work
open_shots "$2"
start_x_session

probe=(/usr/bin/python3 "$(dirname "$0")/../support/atspi_probe.py")
events="$work/events.txt"
: >"$events"
"${probe[@]}" listen "$events" 2>"$work/probe.log" &
pids+=($!)
wait_for 10 grep -q '^listening' "$events" || fail "the AT-SPI listener did not start: $(cat "$work/probe.log")"

# Qt speaks AT-SPI once a screen reader says it is there; none runs here.
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$binary" >"$work/program.log" 2>&1 &
program=$!
pids+=("$program")
TITLE="Understanding Cyclework In Pseudocode"
wait_for 60 has_window "$TITLE" || fail "the window did not appear"
win=$(window_named "$TITLE")
wait_for 30 sh -c "xprop -root _NET_ACTIVE_WINDOW | grep -qi $(printf '0x%x' "$win")" ||
    fail "the window did not become active"
app_ready "$(basename "$binary")" || fail "the window never answered over AT-SPI"
settle
info=$(xwininfo -id "$win")
cx=$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")
cy=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")
MENU=25
click_at() { xdotool mousemove $((cx + $1)) $((cy + MENU + $2)) click 1; settle; }
key() { xdotool key "$1"; settle; }
item_y() { echo $((24 + 20 + ($1 - 1) * 66 + 33)); }

step "check two algorithms and press Display with the mouse"
mark clicks
click_at 100 "$(item_y 3)"
click_at 100 "$(item_y 5)"
click_at $((672 + 8 + 148)) $((273 + 32 + 32))
heard clicks 'focused push button|Display Output For Currently Selected Algorithm 1' ||
    fail "no focus news for the Display button: $(since clicks)"
mark clicked
shot 01-clicked
if between clicks clicked | grep -E 'text-(caret-moved|selection-changed)'; then
    fail "caret or selection news from views without the focus"
fi

step "Tab into the output view and read it with the keys"
key Tab
mark output
key ctrl+Home
key Down
key shift+Down
heard output 'text-caret-moved text|Display Output 0' ||
    fail "Ctrl+Home did not move the output's caret: $(since output)"
heard output 'text-caret-moved text|Display Output [1-9]' ||
    fail "Down did not move the output's caret: $(since output)"
heard output 'text-selection-changed text|Display Output 0 selections=1' ||
    fail "Shift+Down did not select in the output: $(since output)"
shot 02-output-read

step "the algorithm group names itself once"
ask group "$(basename "$binary")" >"$work/group.txt" ||
    fail "could not read the radio buttons: $(cat "$work/group.txt" "$work/probe.log")"
[ "$(grep -c '^radio|' "$work/group.txt")" -eq 9 ] || fail "not nine radio buttons: $(cat "$work/group.txt")"
if grep '^radio|' "$work/group.txt" | grep -v '|relations=|ancestors=filler|;panel|Algorithm;'; then
    fail "a radio button is labelled or has a named container below the group"
fi

if grep -v 'XDG_RUNTIME_DIR' "$work/program.log" | grep -q .; then
    cat "$work/program.log"
    fail "the program printed warnings"
fi
echo "PASS: screenshots in $shots"
