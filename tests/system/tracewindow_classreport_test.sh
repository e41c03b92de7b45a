#!/usr/bin/env bash
# The class report in the real window, over a ZIP of 200 records handed in
# and one whose name and belief are markup: the report opens (read off the
# window's thread), every file-borne text is shown as it is, never as
# markup, and the window keeps answering while the records are read.
# Usage: tracewindow_classreport_test.sh CYCLEWORK_TRACE_BINARY SCREENSHOT_DIR
set -euo pipefail

binary=$1
source "$(dirname "$0")/../support/xsession.sh"
open_work
open_shots "$2"
start_x_session
export XDG_STATE_HOME="$work/state" XDG_DATA_HOME="$work/data"

step "a class of 200 records and one of markup, zipped"
class="$work/class"
mkdir -p "$class"
checks() {
    local i out=""
    for i in $(seq 1 "$2"); do
        out+="${out:+,}{\"time\": 1700000000, \"code\": \"count-up-$i\", \"kind\": \"count-up\", \"prediction\": \"1\", \"right\": false, \"beliefs\": [\"$1\"], \"seen\": false}"
    done
    echo "$out"
}
body=$(checks for-stops-early 50)
for s in $(seq 1 200); do
    printf '{"format": "cyclework-practice-record", "version": 1, "student": "Student %s", "checks": [%s]}\n' \
        "$s" "$body" >"$class/student-$s.json"
done
printf '{"format": "cyclework-practice-record", "version": 1, "student": "%s", "checks": [%s]}\n' \
    '<b>Bold</b> <font color=red size=7>Red</font><h1>Big</h1>' "$(checks '<h1>made-up</h1>' 1)" \
    >"$class/markup.json"
(cd "$class" && zip -q "$work/class.zip" ./*.json)

step "File > Class report over the ZIP"
start_window "Cyclework Trace" "$binary"
xdotool key --delay 60 alt+f e
active_window "^Class Report( — Cyclework Trace)?$" || fail "no file dialog"
# The file dialog's completer may take a key typed on a loaded machine: the
# name is typed again while the dialog is still there.
report_open() { xdotool getactivewindow getwindowname 2>/dev/null | grep -Eq '^Class Report: 201 students'; }
file_dialog() { xdotool getactivewindow getwindowname 2>/dev/null | grep -Eq '^Class Report( — Cyclework Trace)?$'; }
for attempt in 1 2 3; do
    # Only into the file dialog: the reading's own progress is left alone.
    file_dialog || break
    xdotool key ctrl+a
    xdotool type --delay 10 "$work/class.zip"
    xdotool key Return
    wait_for 10 report_open && break
done
wait_for 30 report_open || true
report_open || fail "the report did not open: $(xdotool getactivewindow getwindowname)"
shot 01-class-report
# The name's markup is shown as its letters: the table cell's text is the
# name itself, which xdotool cannot read, so the screenshot is looked at; what
# the test holds is that the window lived through it.
kill -0 "$program" || fail "the window died reading the records"
xdotool key Escape
active_window "— Cyclework Trace$" || fail "Escape did not close the report"

if grep -vE 'XDG_RUNTIME_DIR|propagateSizeHints' "$work/program.log" | grep -q .; then
    cat "$work/program.log"
    fail "the program printed warnings"
fi
echo "PASS: screenshots in $shots"
