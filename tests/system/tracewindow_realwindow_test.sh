#!/usr/bin/env bash
# Starts the real cyclework-trace under Xvfb with openbox, drives it with real
# keys and clicks, and saves screenshots: choosing a listing, stepping, a
# wrong prediction explained, a belief behind a prediction with the two runs
# compared, an error in a program of one's own, practice (a check, Next, a
# check after the output was seen, a kind mastered), and work restored after
# the program is killed.
# Usage: tracewindow_realwindow_test.sh CYCLEWORK_TRACE_BINARY SCREENSHOT_DIR
set -euo pipefail

binary=$1
shots=$2
mkdir -p "$shots"
rm -f "$shots"/trace-*.png
work=$(mktemp -d)
pids=()
cleanup() {
    local pid
    for pid in "${pids[@]}"; do kill -9 "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

shot() { import -window root "$shots/trace-$1.png"; }

source "$(dirname "$0")/../support/xsession.sh"
start_x_session
export XDG_STATE_HOME="$work/state"
export XDG_DATA_HOME="$work/data"

# The window's title begins with the program's name: match anywhere in it.
window_named() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1; }
title() { xprop -id "$win" _NET_WM_NAME | sed 's/^[^"]*"//; s/"$//'; }
keys() { xdotool key --delay 60 "$@"; sleep 0.3; }
# Types lines, a Return after each but the last.
type_lines() {
    local first=1 line
    for line in "$@"; do
        [ $first -eq 1 ] || xdotool key Return
        first=0
        xdotool type --delay 15 "$line"
    done
    sleep 0.3
}

start_program() { start_window "Cyclework Trace" "$binary"; }

step "start: Algorithm 1, an ordinary resizable window"
start_program
[ "$(title)" = "Algorithm 1 — Cyclework Trace" ] || fail "title is $(title)"
shot 01-start

step "choose Algorithm 8 with the keyboard"
keys alt+a Down Down Down Down Down Down Down
wait_for 5 sh -c "xprop -id $win _NET_WM_NAME | grep -q 'Algorithm 8'" || fail "title is $(title)"

step "step five times with F10: the table row and the line follow"
keys Escape F10 F10 F10 F10 F10
shot 02-stepped

step "a prediction that is wrong on its first line, explained"
keys alt+d
type_lines "1 2"
keys ctrl+Return
shot 03-prediction-explained
keys alt+g
shot 04-went-to-the-step

step "desk check: a row typed right, then one with a wrong cell"
keys ctrl+d
xdotool type "1"; keys Tab; xdotool type "1"; sleep 0.2
keys alt+w
xdotool type "2"; keys Tab; xdotool type "5"; sleep 0.2
keys alt+w
sleep 0.3
shot 05-desk-check
keys ctrl+d

step "a worksheet goes to the print dialog"
keys ctrl+p
wait_for 5 has_window "^Worksheet" || fail "no worksheet options"
active_window "^Worksheet" || fail "the worksheet options did not take the keys"
shot 06-worksheet-options
keys Return
wait_for 10 has_window "Print" || fail "no print dialog"
active_window "Print" || fail "the print dialog did not take the keys"
shot 07-print-dialog
keys Escape
wait_for 5 no_window "^Print" || fail "the print dialog did not close"

step "a prediction of Algorithm 5 that a belief explains, and the runs compared"
keys alt+a Up Up Up
wait_for 5 sh -c "xprop -id $win _NET_WM_NAME | grep -q 'Algorithm 5'" || fail "title is $(title)"
keys Escape alt+d
type_lines "1 1" "2 1" "3 1"
keys ctrl+Return
keys alt+m
sleep 0.5
shot 12-compare-runs

step "My program with an error: listed and underlined"
keys alt+a End Up
keys alt+s
type_lines "i := 0" "While i < 3 do" "   i := i + 1"
sleep 0.5
shot 08-problems
[ "$(title)" = "My program* — Cyclework Trace" ] || fail "title is $(title)"

step "practice: an exercise with its run hidden until the prediction is checked"
keys alt+a End
wait_for 5 sh -c "xprop -id $win _NET_WM_NAME | grep -q 'Practice'" || fail "title is $(title)"
sleep 0.5
shot 13-practice-before
keys Escape alt+d
type_lines "1"
keys ctrl+Return
sleep 0.5
shot 14-practice-checked

step "practice: Enter on the focused Next exercise goes on"
keys Return
sleep 0.5
shot 16-practice-next

step "practice: the output shown first, the check does not count"
keys ctrl+shift+o
sleep 0.3
keys alt+d
type_lines "1"
keys ctrl+Return
sleep 0.5
shot 17-practice-seen

step "practice: three right on three shapes master a kind, said in the verdict"
open_code() {
    keys alt+f x
    wait_for 5 has_window "^Open Exercise Code" || fail "no exercise code dialog"
    active_window "^Open Exercise Code" || fail "the exercise code dialog did not take the keys"
    xdotool type --delay 15 "$1"
    keys Return
    wait_for 5 no_window "^Open Exercise Code" || fail "the exercise code dialog did not close"
    active_window "Cyclework Trace" || fail "the window did not take the keys back"
    keys alt+d
}
open_code count-up-v2-0
type_lines 2 3 4
keys ctrl+Return
open_code count-up-v2-1
type_lines 12 15 18 21 24 27
keys ctrl+Return
open_code count-up-v2-2
type_lines "1 1" "2 3" "3 6" "4 10"
keys ctrl+Return
sleep 0.5
shot 18-practice-mastered
keys ctrl+shift+g
wait_for 5 has_window "^Practice Progress" || fail "no progress view"
active_window "^Practice Progress" || fail "the progress view did not take the keys"
shot 15-progress
keys Escape
wait_for 5 no_window "^Practice Progress" || fail "the progress view did not close"
keys alt+a End Up
wait_for 5 sh -c "xprop -id $win _NET_WM_NAME | grep -q 'My program'" || fail "title is $(title)"

step "Quit asks about the unsaved change; Escape cancels"
keys ctrl+q
active_window '^Cyclework Trace$' || fail "no question about the unsaved change"
shot 09-unsaved-question
keys Escape
active_window '— Cyclework Trace$' || fail "Escape did not close the question"
kill -0 "$program" || fail "Escape on the question ended the program"

step "killed, then started again: the work is offered back"
# The work is kept a moment after the last change.
wait_for 10 sh -c "grep -lq 'While i < 3' '$XDG_STATE_HOME'/cyclework-trace/unsaved-work-*.json 2>/dev/null" ||
    fail "the work was never kept"
kill -9 "$program"
wait "$program" 2>/dev/null || true
"$binary" >"$work/program.log" 2>&1 &
program=$!
pids+=("$program")
wait_for 15 has_window "Restore Work" || fail "no offer to restore the work"
active_window "Restore Work" || fail "the offer did not take the keys"
shot 10-restore-offered
keys Return
wait_for 5 no_window "Restore Work" || fail "the offer did not close"
win=$(window_named "Cyclework Trace")
wait_for 5 sh -c "xprop -id $win _NET_WM_NAME | grep -q 'My program'" || fail "title is $(title)"
sleep 0.5
shot 11-restored

if grep -vE 'XDG_RUNTIME_DIR|propagateSizeHints' "$work/program.log" | grep -q .; then
    cat "$work/program.log"
    fail "the program printed warnings"
fi
echo "PASS: screenshots in $shots"
