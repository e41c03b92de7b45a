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
source "$(dirname "$0")/../support/atspievents.sh"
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
# Its first frame and first run come before any key: a key pressed while the
# window is still settling is lost now and then.
start_heard "Cyclework Trace" env QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$binary"
settle
window_named() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1; }
key() { xdotool key --delay 60 "$@"; settle; }
notified() { between "$1" "$2" | grep 'state-changed:showing notification|' || true; }

step "a wrong prediction: the verdict is said, the focus stays in the prediction"
# The first key may come while a loaded machine is still drawing the window,
# and be lost: it is pressed again until the focus is seen to move.
focused_in() { since "$1" | grep "state-changed:focused $2 1\$" >/dev/null; }
for attempt in $(seq 5); do
    mark "focus-$attempt"
    key alt+d
    wait_for 5 focused_in "focus-$attempt" 'text|Prediction' && break
done
focused_in "focus-$attempt" 'text|Prediction' ||
    fail "Alt+D never reached the prediction$(kill -0 "$program" 2>/dev/null || echo ': the window is gone'): $(since focus-1)"
# A key typed on a loaded machine may be lost: typed again until the box
# holds it, read over AT-SPI.
prediction_is() { [ "$(ask text "$app" Prediction)" = "$1" ]; }
for attempt in $(seq 5); do
    key ctrl+a
    xdotool type --delay 40 "9"
    wait_for 5 prediction_is 9 && break
done
prediction_is 9 || fail "the prediction was never typed: $(ask text "$app" Prediction)"
mark check
key ctrl+Return
heard check 'showing notification|Output line 1 is wrong: you wrote “9”' ||
    fail "the verdict was not said: $(since check)"
mark checked
shot 01-verdict
if between check checked | grep 'state-changed:focused' | grep -q ' 1$'; then
    fail "checking moved the focus: $(between check checked)"
fi

step "a step from the prediction: said once, and the table does not take the focus"
mark step
key F10
heard step 'showing notification|Step 1, line 1: n becomes 3' ||
    fail "the step was not said: $(since step)"
mark stepped
[ "$(notified step stepped | wc -l)" -eq 1 ] || fail "the step was said more than once"
if between step stepped | grep -E 'state-changed:focused|text-caret-moved' | grep -vi 'prediction'; then
    fail "news from a view without the focus"
fi
key ctrl+F5
heard stepped 'showing notification|Before the first step' || fail "Reset was not said"

step "every label offers its text, the chooser its choice"
mark step2
key F10
heard step2 'showing notification|Step 1, line 1' || fail "the step was not said again"
ask texts "$app" >"$work/texts.txt" || fail "$(cat "$work/texts.txt")"
grep -q '^label|Step 1 of 9, line 1\. ' "$work/texts.txt" ||
    fail "the Passes line is not readable: $(cat "$work/texts.txt")"
grep -q '^label|Output line 1 is wrong: ' "$work/texts.txt" ||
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
heard choose 'showing notification|Algorithm 2' || fail "the new choice was not said"
key Up

step "desk check: the cell being filled in is named by its column and step"
mark desk
key ctrl+d
xdotool type --delay 40 "1"
key Tab
heard desk 'focused text|Line at step 1 1' || fail "the first cell is not named: $(since desk)"
heard desk 'focused text|n at step 1 1' || fail "the next cell is not named: $(since desk)"
shot 02-desk-check
# The arrows move from cell to cell: no editor opens on the way.
key Escape
mark arrows
key Right
heard arrows 'state-changed:focused table cell|i at step 1' ||
    fail "the arrow did not reach the next cell: $(since arrows)"
mark arrowed
if between arrows arrowed | grep 'state-changed:focused' | grep -q ' text|.* 1$'; then
    fail "an arrow key opened an editor: $(between arrows arrowed)"
fi
key ctrl+d

step "Tab goes round the whole window and back, typing into nothing"
before=$(ask text "$app" Pseudocode)
key alt+a
mark round
# Round until the chooser has the focus again, 40 stops at most.
for tabs in $(seq 40); do
    focused=$(since round | grep -c 'state-changed:focused.* 1$' || true)
    xdotool key Tab
    # Each Tab moves the focus once: the next waits for that a while.
    deadline=$((SECONDS + 10))
    while [ "$(since round | grep -c 'state-changed:focused.* 1$' || true)" -le "$focused" ] &&
        [ "$SECONDS" -lt "$deadline" ]; do sleep 0.05; done
    [ "$tabs" -gt 3 ] && since round | tail -n +3 |
        grep 'state-changed:focused' | grep -qF 'combo box|Algorithm 1' && break
done
mark rounded
between round rounded | grep 'state-changed:focused' | grep ' 1$' | sed 's/^event [^ ]* //; s/ 1$//' \
    >"$work/stops.txt"
for stop in 'combo box|Algorithm' 'text|Pseudocode' 'text|Prediction' 'push button|Check prediction' \
            'table|Trace table'; do
    grep -qF "$stop" "$work/stops.txt" || fail "Tab never reached $stop: $(cat "$work/stops.txt")"
done
[ "$(grep -cF 'combo box|Algorithm' "$work/stops.txt")" -ge 1 ] ||
    fail "Tab did not come back to the chooser"
[ "$(ask text "$app" Pseudocode)" = "$before" ] || fail "Tab typed into the pseudocode"
[ "$(ask text "$app" Prediction)" = "9" ] || fail "Tab typed into the prediction"
shot 03-after-tabs

step "a dialog opened from the menu gives the focus back where it was"
key alt+d
mark dialog
key alt+f t
wait_for 60 has_window "^Export Trace" || fail "no file dialog"
settle
key Escape
wait_for 60 no_window "^Export Trace" || fail "the file dialog did not close"
mark closed
between dialog closed | grep 'state-changed:focused' | grep ' 1$' | tail -n1 |
    grep -q 'text|Prediction' || fail "the focus did not come back: $(between dialog closed)"

step "Show output, which moves no focus, is said"
mark show
key ctrl+shift+o
heard show 'showing notification|Output shown, 4 lines\.' ||
    fail "Show output was not said: $(since show)"

step "the output is read with a caret, a line at a time"
key alt+p
mark caret
key Down
heard caret 'text-caret-moved text|Output' ||
    fail "the output has no caret to read by: $(since caret)"

step "Compare runs says where the runs part and takes the focus to that cell"
key alt+d ctrl+a
xdotool type --delay 40 "1"; key Return
xdotool type --delay 40 "2"; key Return
xdotool type --delay 40 "3"
key ctrl+Return
mark compare
key alt+m
heard compare 'showing notification|Your reading: the run if “for i:=1 to n+1” stopped before its last value\. .*Your reading and the program part at step ' ||
    fail "Compare runs was not said: $(since compare)"
heard compare 'state-changed:focused.*\(Your reading\|table cell\).* 1$' ||
    fail "the focus is not in the reading: $(since compare)"
shot 04-compare-runs

if grep -v -e 'XDG_RUNTIME_DIR' -e 'Fix my children' "$work/program.log" | grep -q .; then
    cat "$work/program.log"
    fail "the program printed warnings"
fi
echo "PASS: screenshots in $shots"
