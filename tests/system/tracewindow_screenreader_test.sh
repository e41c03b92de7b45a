#!/usr/bin/env bash
# Starts the real cyclework-trace on its own X server and accessibility bus,
# drives it with real keys and checks what a screen reader is told over
# AT-SPI: the verdict and each step said as notifications while the focus
# stays put, no focus news from the trace table while the keyboard is
# elsewhere, every label offering its text, the chooser its choice, the
# desk check's cells named by column and step, a Tab cycle through the
# whole window that comes back to its start without typing into any text,
# Show output said, and Compare runs said with the focus on where the runs
# part.
# Usage: tracewindow_screenreader_test.sh CYCLEWORK_TRACE_BINARY SCREENSHOT_DIR
set -euo pipefail

# The accessibility bus hangs off the session bus: run in a session of our own.
if [ -z "${CYCLEWORK_IN_DBUS_SESSION:-}" ]; then
    export CYCLEWORK_IN_DBUS_SESSION=1
    exec dbus-run-session -- "$0" "$@"
fi

binary=$1
shots=$2
mkdir -p "$shots"
rm -f "$shots"/*.png
source "$(dirname "$0")/../support/xsession.sh"
open_work
shot() { import -window root "$shots/$1.png"; }
start_x_session
export XDG_STATE_HOME="$work/state" XDG_DATA_HOME="$work/data"

probe=(/usr/bin/python3 "$(dirname "$0")/../support/atspi_probe.py")
app=$(basename "$binary")
events="$work/events.txt"
: >"$events"
"${probe[@]}" listen "$events" 2>"$work/probe.log" &
pids+=($!)
wait_for 10 grep -q '^listening' "$events" || fail "the AT-SPI listener did not start: $(cat "$work/probe.log")"

# Qt speaks AT-SPI once a screen reader says it is there; none runs here.
start_window "Cyclework Trace" env QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$binary"
# Its first frame and first run come before any key: a key pressed while the
# window is still settling is lost now and then.
sleep 1.5
window_named() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1; }
key() { xdotool key --delay 60 "$@"; sleep 0.6; }
mark() { sleep 0.5; echo "mark $1" >>"$events"; }
between() { sed -n "/^mark $1\$/,/^mark $2\$/p" "$events"; }
notified() { between "$1" "$2" | grep 'state-changed:showing notification|' || true; }

step "a wrong prediction: the verdict is said, the focus stays in the prediction"
key alt+d
xdotool type --delay 40 "9"
mark check
key ctrl+Return
mark checked
shot 01-verdict
notified check checked | grep -q 'notification|Line 1 is wrong: you wrote “9”' ||
    fail "the verdict was not said: $(between check checked)"
if between check checked | grep 'state-changed:focused' | grep -q ' 1$'; then
    fail "checking moved the focus: $(between check checked)"
fi

step "a step from the prediction: said once, and the table does not take the focus"
mark step
key F10
mark stepped
notified step stepped | grep -q 'notification|Step 1, line 1: n becomes 3' ||
    fail "the step was not said: $(between step stepped)"
[ "$(notified step stepped | wc -l)" -eq 1 ] || fail "the step was said more than once"
if between step stepped | grep -E 'state-changed:focused|text-caret-moved' | grep -vi 'prediction'; then
    fail "news from a view without the focus"
fi
key ctrl+F5
mark reset
notified stepped reset | grep -q 'notification|Before the first step' || fail "Reset was not said"

step "every label offers its text, the chooser its choice"
key F10
"${probe[@]}" texts "$app" >"$work/texts.txt" 2>>"$work/probe.log" || fail "$(cat "$work/texts.txt")"
grep -q '^label|Step 1 of 9, line 1\. ' "$work/texts.txt" ||
    fail "the Passes line is not readable: $(cat "$work/texts.txt")"
grep -q '^label|Line 1 is wrong: ' "$work/texts.txt" ||
    fail "the verdict is not readable: $(cat "$work/texts.txt")"
grep -q '^combo box|Algorithm|Algorithm 1$' "$work/texts.txt" ||
    fail "the chooser does not offer its choice: $(cat "$work/texts.txt")"
# A label is read by its name: a fixed one hides the text on screen.
if grep -E '^label\|(Passes|Prediction result|Remark|Note|Desk check progress)\|' "$work/texts.txt"; then
    fail "a label with a fixed name instead of its text"
fi

step "the chooser's change is said"
mark choose
key alt+a Down
mark chosen
notified choose chosen | grep -q 'notification|Algorithm 2' || fail "the new choice was not said"
key Up

step "desk check: the cell being filled in is named by its column and step"
mark desk
key ctrl+d
xdotool type --delay 40 "1"
key Tab
mark desked
shot 02-desk-check
between desk desked | grep -q 'focused text|Line at step 1 1' ||
    fail "the first cell is not named: $(between desk desked)"
between desk desked | grep -q 'focused text|n at step 1 1' ||
    fail "the next cell is not named: $(between desk desked)"
# The arrows move from cell to cell: no editor opens on the way.
key Escape
mark arrows
key Right
mark arrowed
if between arrows arrowed | grep 'state-changed:focused' | grep -q ' text|.* 1$'; then
    fail "an arrow key opened an editor: $(between arrows arrowed)"
fi
between arrows arrowed | grep 'state-changed:focused' | grep -q 'table cell|i at step 1' ||
    fail "the arrow did not reach the next cell: $(between arrows arrowed)"
key ctrl+d

step "Tab goes round the whole window and back, typing into nothing"
before=$("${probe[@]}" text "$app" Pseudocode)
key alt+a
mark round
# Round until the chooser has the focus again, 40 stops at most.
for tabs in $(seq 40); do
    xdotool key Tab
    sleep 0.25
    [ "$tabs" -gt 3 ] && sed -n '/^mark round$/,$p' "$events" | tail -n +3 |
        grep 'state-changed:focused' | grep -qF 'combo box|Algorithm 1' && break
done
sleep 0.5
mark rounded
between round rounded | grep 'state-changed:focused' | grep ' 1$' | sed 's/^event [^ ]* //; s/ 1$//' \
    >"$work/stops.txt"
for stop in 'combo box|Algorithm' 'text|Pseudocode' 'text|Prediction' 'push button|Check prediction' \
            'table|Trace table'; do
    grep -qF "$stop" "$work/stops.txt" || fail "Tab never reached $stop: $(cat "$work/stops.txt")"
done
[ "$(grep -cF 'combo box|Algorithm' "$work/stops.txt")" -ge 1 ] ||
    fail "Tab did not come back to the chooser"
[ "$("${probe[@]}" text "$app" Pseudocode)" = "$before" ] || fail "Tab typed into the pseudocode"
[ "$("${probe[@]}" text "$app" Prediction)" = "9" ] || fail "Tab typed into the prediction"
shot 03-after-tabs

step "a dialog opened from the menu gives the focus back where it was"
key alt+d
mark dialog
key alt+f t
wait_for 5 has_window "^Export Trace" || fail "no file dialog"
key Escape
wait_for 5 no_window "^Export Trace" || fail "the file dialog did not close"
mark closed
between dialog closed | grep 'state-changed:focused' | grep ' 1$' | tail -n1 |
    grep -q 'text|Prediction' || fail "the focus did not come back: $(between dialog closed)"

step "Show output, which moves no focus, is said"
mark show
key ctrl+shift+o
mark shown
notified show shown | grep -q 'notification|Output shown, 4 lines\.' ||
    fail "Show output was not said: $(between show shown)"

step "the output is read with a caret, a line at a time"
key alt+p
mark caret
key Down
mark careted
between caret careted | grep -q 'text-caret-moved text|Output' ||
    fail "the output has no caret to read by: $(between caret careted)"

step "Compare runs says where the runs part and takes the focus to that cell"
key alt+d ctrl+a
xdotool type --delay 40 "1"; key Return
xdotool type --delay 40 "2"; key Return
xdotool type --delay 40 "3"
key ctrl+Return
mark compare
key alt+m
mark compared
shot 04-compare-runs
notified compare compared |
    grep -q 'notification|Your reading: the run if a “for” loop stops before its last value\. .*Your reading and the program part at step ' ||
    fail "Compare runs was not said: $(between compare compared)"
between compare compared | grep 'state-changed:focused' | grep ' 1$' | grep -q 'Your reading\|table cell' ||
    fail "the focus is not in the reading: $(between compare compared)"

if grep -v -e 'XDG_RUNTIME_DIR' -e 'Fix my children' "$work/program.log" | grep -q .; then
    cat "$work/program.log"
    fail "the program printed warnings"
fi
echo "PASS: screenshots in $shots"
