#!/usr/bin/env bash
# The real cyclework-trace on a small screen (1024 x 600) and with a dark
# palette: the window opens within the screen, and a wrong prediction and a
# desk check's marks are drawn for screenshots to look at.
# Usage: tracewindow_looks_test.sh CYCLEWORK_TRACE_BINARY SCREENSHOT_DIR
set -euo pipefail

binary=$1
source "$(dirname "$0")/../support/xsession.sh"
open_work
open_shots "$2"
keys() { xdotool key --delay 60 "$@"; sleep 0.3; }

# The window's title begins with the program's name: match anywhere in it.
window_named() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1; }
start_program() {
    start_window "Cyclework Trace" "$@" "$binary"
    sleep 0.3
}
stop_program() {
    kill "$program" 2>/dev/null || true
    wait "$program" 2>/dev/null || true
}
# A wrong prediction of Algorithm 4, then a desk-check row with a wrong cell.
marks() {
    keys alt+a Down Down Down Escape alt+d
    xdotool type --delay 20 "1 1"; keys Return; xdotool type --delay 20 "1 3"
    keys ctrl+Return ctrl+d
    xdotool type "1"; keys Tab; xdotool type "1"; sleep 0.2
    keys alt+w
    xdotool type "2"; keys Tab; xdotool type "7"; sleep 0.2
    keys alt+w
    sleep 0.4
}

step "a 1024 x 600 screen: the window opens within it"
XVFB_SCREEN=1024x600x24 start_x_session
export XDG_STATE_HOME="$work/state" XDG_DATA_HOME="$work/data"
start_program
fits_the_screen() {
    eval "$(xdotool getwindowgeometry --shell "$win")"
    [ $((X + WIDTH)) -le 1024 ] && [ $((Y + HEIGHT)) -le 600 ] ||
        fail "the window is ${WIDTH}x${HEIGHT} at $X,$Y on a 1024x600 screen"
}
fits_the_screen
shot 01-small-screen
marks
shot 02-small-screen-marks
stop_program

step "a dark palette (qt6ct's darker scheme)"
use_dark_palette
start_program env QT_QPA_PLATFORMTHEME=qt6ct
fits_the_screen
marks
shot 03-dark-marks
keys ctrl+d F1
wait_for 5 has_window "^Getting Started" || fail "F1 did not open the help page"
sleep 0.4
shot 04-dark-help
keys Escape
stop_program

if grep -v -e 'XDG_RUNTIME_DIR' "$work/program.log" | grep -q .; then
    cat "$work/program.log"
    fail "the program printed warnings"
fi
echo "PASS: screenshots in $shots"
