#!/usr/bin/env bash
# Every dialog of the real cyclework-trace in three looks: a 1024 x 600
# screen, the same room at twice the scale, and a dark palette (qt6ct's
# darker scheme, Fusion). Each dialog's frame and each of its buttons lie
# inside the screen, and it opens with the focus on its safe default; the
# screenshots are for looking at.
# Usage: tracewindow_dialogs_test.sh CYCLEWORK_TRACE_BINARY SCREENSHOT_DIR
set -euo pipefail

binary=$1
shots=$2
# Each look on an X server and an accessibility bus of its own (the bus
# lives and dies with the display it was started for).
if [ $# -eq 2 ]; then
    mkdir -p "$shots"
    rm -f "$shots"/*.png
    for look in small scale2 dark; do
        dbus-run-session -- "$0" "$binary" "$shots" "$look" || exit 1
    done
    echo "PASS: screenshots in $shots"
    exit 0
fi
look=$3
source "$(dirname "$0")/../support/xsession.sh"
source "$(dirname "$0")/../support/atspievents.sh"
open_work
shot() { import -window root "$shots/$1.png"; }
probe=(/usr/bin/python3 "$(dirname "$0")/../support/atspi_probe.py")
app=$(basename "$binary")
keys() { xdotool key --delay 60 "$@"; }

# A class's record, for the class report.
mkdir -p "$work/class"
printf '{"format": "cyclework-practice-record", "version": 1, "student": "Ana", "checks": [%s]}\n' \
    '{"time": 1700000000, "code": "count-up-1", "kind": "count-up", "prediction": "1", "right": false, "beliefs": ["for-stops-early"], "seen": false}' \
    >"$work/class/ana.json"

# inside_screen WHAT: the active window's frame, and each of its buttons as
# a screen reader finds them, lie inside the screen.
inside_screen() {
    local what=$1 win left right top bottom name x y w h
    win=$(xdotool getactivewindow)
    eval "$(xdotool getwindowgeometry --shell "$win")"
    read -r left right top bottom < <(xprop -id "$win" _NET_FRAME_EXTENTS |
        sed 's/.*= //; s/,//g') || true
    left=${left:-0} right=${right:-0} top=${top:-0} bottom=${bottom:-0}
    [ $((X - left)) -ge 0 ] && [ $((Y - top)) -ge 0 ] &&
        [ $((X + WIDTH + right)) -le "$screen_w" ] && [ $((Y + HEIGHT + bottom)) -le "$screen_h" ] ||
        fail "$look: $what is ${WIDTH}x${HEIGHT} at $X,$Y, framed $left $right $top $bottom, on a ${screen_w}x${screen_h} screen"
    while IFS='|' read -r name x y w h; do
        [ -n "$name" ] || continue
        [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + w)) -le "$screen_w" ] && [ $((y + h)) -le "$screen_h" ] ||
            fail "$look: the button $name of $what is at $x,$y ${w}x$h, off the ${screen_w}x${screen_h} screen"
    done < <(ask buttons "$app")
}

# dialog NAME TITLE KEYS...: opens a dialog with KEYS, checks it and shoots it.
dialog() {
    local name=$1 title=$2
    shift 2
    # A menu's key may come before the menu is up and be lost: the keys are
    # pressed again (after an Escape that closes what did open) until the
    # dialog is there.
    local attempt
    for attempt in 1 2 3; do
        keys "$@"
        wait_for 5 sh -c "xdotool getactivewindow getwindowname 2>/dev/null | grep -Eq -- '$title'" && break
        keys Escape
    done
    active_window "$title" || fail "$look: no $name dialog"
    settle
    inside_screen "the $name dialog"
    shot "$look-$name"
}
close_dialog() {
    keys Escape
    active_window '— Cyclework Trace$' || fail "$look: the dialog did not close"
}

file_dialog() { xdotool getactivewindow getwindowname 2>/dev/null | grep -Eq '^Class Report( — Cyclework Trace)?$'; }
report_open() { xdotool getactivewindow getwindowname 2>/dev/null | grep -Eq '^Class Report: 1 student'; }
run_look() {
    events="$work/events.txt"
    : >"$events"
    "${probe[@]}" listen "$events" 2>"$work/probe.log" &
    pids+=($!)
    wait_for 10 grep -q '^listening' "$events" || fail "the AT-SPI listener did not start"
    start_heard "Cyclework Trace" env QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$@" "$binary"
    inside_screen "the window"
    shot "$look-window"

    dialog help "^Getting Started" F1
    close_dialog
    mark progress
    dialog progress "^Practice Progress" ctrl+shift+g
    heard progress 'state-changed:focused push button|Close 1' ||
        fail "$look: the progress dialog does not open on Close: $(since progress | grep focused)"
    close_dialog
    dialog worksheet "^Worksheet" ctrl+p
    close_dialog
    dialog classset "^Class Set" alt+f l
    close_dialog
    dialog classreport-files "^Class Report( — Cyclework Trace)?$" alt+f e
    # The file dialog's completer may take a key typed on a loaded machine:
    # the name is typed again while the dialog is still there.
    local attempt
    for attempt in 1 2 3; do
        # Only into the file dialog: the reading's own progress is left alone.
        file_dialog || break
        keys ctrl+a
        xdotool type --delay 10 "$work/class/ana.json"
        keys Return
        wait_for 10 report_open && break
    done
    wait_for 30 report_open || true
    report_open || fail "$look: the report did not open"
    settle
    inside_screen "the class report"
    shot "$look-classreport"
    close_dialog

    # Compare runs, for its badges (drawn for the screen's pixel ratio) and
    # the verdict box (whole lines only).
    # Algorithm 5, read with an inner loop frozen: its cells differ.
    mark compare
    keys alt+a Down Down Down Down Escape alt+d ctrl+a
    xdotool type --delay 20 "1 1"; keys Return; xdotool type --delay 20 "2 1"; keys Return
    xdotool type --delay 20 "3 1"
    keys ctrl+Return
    heard compare 'showing notification|Output line ' || fail "$look: the verdict was not said"
    mark compared
    keys alt+m
    heard compared 'showing notification|Your reading' || fail "$look: Compare runs was not said"
    settle
    shot "$look-compare"
}

export XDG_STATE_HOME="$work/state" XDG_DATA_HOME="$work/data"
case "$look" in
    small)
        step "a 1024 x 600 screen"
        screen_w=1024 screen_h=600
        XVFB_SCREEN=1024x600x24 start_x_session
        run_look
        ;;
    scale2)
        step "the same room at twice the scale"
        screen_w=2048 screen_h=1200
        XVFB_SCREEN=2048x1200x24 start_x_session
        run_look QT_SCALE_FACTOR=2
        ;;
    dark)
        step "a dark palette (qt6ct's darker scheme, Fusion) on a 1024 x 600 screen"
        use_dark_palette
        screen_w=1024 screen_h=600
        XVFB_SCREEN=1024x600x24 start_x_session
        run_look QT_QPA_PLATFORMTHEME=qt6ct
        ;;
esac

if grep -vE 'XDG_RUNTIME_DIR|propagateSizeHints' "$work/program.log" | grep -q .; then
    cat "$work/program.log"
    fail "the program printed warnings"
fi
