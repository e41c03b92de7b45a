#!/usr/bin/env bash
# Starts the real program under Xvfb with openbox, drives it with real mouse
# and keyboard events and saves screenshots.
# Usage: realwindow_test.sh CYCLEWORK_BINARY SCREENSHOT_DIR
set -euo pipefail

binary=$1
source "$(dirname "$0")/../support/xsession.sh"
open_work
open_shots "$2"
start_x_session


# The darkest value (0 black .. 1 white) in a rectangle of the screen: text
# drawn in a view makes it dark.
darkest() {
    import -window root "$work/now.png"
    convert "$work/now.png" -crop "$3x$4+$1+$2" -colorspace Gray -format '%[fx:minima]' info:
}

TITLE="Understanding Cyclework In Pseudocode"
APP_TITLE=$(basename "$binary")

start_program() {
    "$binary" "$@" >"$work/program.log" 2>&1 &
    program=$!
    pids+=("$program")
    wait_for 15 has_window "$TITLE" || fail "the window did not appear"
    win=$(window_named "$TITLE")
    wait_for 5 sh -c "xprop -id $win _NET_WM_STATE | grep -q MAXIMIZED_HORZ" ||
        fail "the window is not maximized: $(xprop -id "$win" _NET_WM_STATE)"
    wait_for 5 sh -c "xprop -root _NET_ACTIVE_WINDOW | grep -qi $(printf '0x%x' "$win")" ||
        fail "the window did not become active"
    sleep 0.5  # let the first paint land
}

# The client area's origin: below the menu bar, whose height the menu
# font decides; the Help title sits in it at the very left.
client_geometry() {
    local info
    info=$(xwininfo -id "$win")
    cx=$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")
    cy=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")
    cw=$(awk '/Width:/ {print $2}' <<<"$info")
    ch=$(awk '/Height:/ {print $2}' <<<"$info")
}

# Canvas coordinates to screen coordinates. The menu bar is about 25
# pixels high; every target below is at least 50 pixels tall.
MENU=25
# The inside of each view, a few pixels clear of its frame.
view_darkest() {
    case $1 in
    listing) darkest $((cx + 248 + 8 + 6)) $((cy + MENU + 120 + 32 + 6)) 225 245 ;;
    output) darkest $((cx + 672 + 16 + 6)) $((cy + MENU + 273 + 104 + 6)) 275 245 ;;
    esac
}
is_blank() { awk -v d="$(view_darkest "$1")" 'BEGIN { exit !(d > 0.95) }'; }
has_text() { awk -v d="$(view_darkest "$1")" 'BEGIN { exit !(d < 0.3) }'; }

click_at() {
    xdotool mousemove $((cx + $1)) $((cy + MENU + $2)) click 1
    sleep 0.4
}

step "start: maximized, titled, focus on Close"
start_program
[ "$(xprop -id "$win" _NET_WM_NAME | sed 's/^[^"]*"//; s/"$//')" = "$TITLE" ] ||
    fail "title is $(xprop -id "$win" _NET_WM_NAME)"
xprop -id "$win" _NET_WM_ICON | grep -q 'Icon (32 x 32)' || fail "no 32 x 32 window icon"
client_geometry
shot 01-start
is_blank listing || fail "listing view not empty at start"
is_blank output || fail "output view not empty at start"

step "check Algorithm 6 with the mouse: its listing appears"
# rgpAlgorithm at 40,24, 185 x 625: the sixth of nine rows.
click_at 100 $((24 + 20 + 5 * 66 + 33))
wait_for 5 has_text listing || fail "no listing after checking Algorithm 6"
is_blank output || fail "output view not empty"

step "press Display: the output appears"
click_at $((672 + 8 + 148)) $((273 + 32 + 32))
wait_for 5 has_text output || fail "no output after Display"
shot 02-listing-and-output

# help_box ITEM_KEY CAPTION DISMISS_KEY SHOT: Alt+H, the item's access key,
# then the box is dismissed with DISMISS_KEY.
help_box() {
    xdotool key alt+h
    sleep 0.4
    shot "$4-menu"
    xdotool key "$1"
    wait_for 5 has_window "$2" || fail "no box captioned $2"
    sleep 0.4
    shot "$4"
    xdotool key "$3"
    wait_for 5 no_window "$2" || fail "$3 did not close the $2 box"
}

step "Help > About with the keyboard, dismissed with Enter"
help_box a "About this program" Return 03-about
step "Help > Instructions with the keyboard, dismissed with Escape"
help_box i "Instructions" Escape 04-instructions

step "a click on the bare background shows Now Starting., centred on the screen"
click_at 600 80
wait_for 5 has_window "$APP_TITLE" || fail "no Now Starting. box titled $APP_TITLE"
box=$(window_named "$APP_TITLE")
sleep 0.4
shot 05-now-starting
info=$(xwininfo -id "$box")
bx=$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")
by=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")
bw=$(awk '/Width:/ {print $2}' <<<"$info")
bh=$(awk '/Height:/ {print $2}' <<<"$info")
off_x=$(( bx + bw / 2 - 640 )); off_y=$(( by + bh / 2 - 512 ))
[ "${off_x#-}" -le 30 ] && [ "${off_y#-}" -le 30 ] ||
    fail "Now Starting. box not centred: $bx,$by ${bw}x$bh"
xdotool key Return
wait_for 5 no_window "$APP_TITLE" || fail "Enter did not close Now Starting."

step "a click on the banner shows nothing"
click_at 400 12
sleep 0.5
[ -z "$(window_named "$APP_TITLE")" ] || fail "a click on the banner showed a message"

step "restore: the frame is 817 x 598 at 206, 133 and the client area scrolls"
wmctrl -i -r "$win" -b remove,maximized_vert,maximized_horz
sleep 1
client_geometry
read -r fl fr ft fb < <(xprop -id "$win" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
frame="$((cx - fl)),$((cy - ft)) $((cw + fl + fr))x$((ch + ft + fb))"
[ "$frame" = "206,133 817x598" ] || fail "restored frame is $frame"
shot 06-restored

step "Close with the mouse ends the program"
wmctrl -i -r "$win" -b add,maximized_vert,maximized_horz
sleep 1
client_geometry
click_at $((744 + 52)) $((184 + 28))
wait_for 5 sh -c "! kill -0 $program 2>/dev/null" || fail "Close did not end the program"
wait "$program" || fail "exit status $? after Close"

step "Enter right after start ends the program; arguments are ignored"
# Qt would honour -platform if it were shown the arguments: no window on X.
start_program -platform offscreen --help
xdotool key Return
wait_for 5 sh -c "! kill -0 $program 2>/dev/null" || fail "Enter at start did not end the program"
wait "$program" || fail "exit status $? after Enter"

if grep -v 'XDG_RUNTIME_DIR' "$work/program.log" | grep -q .; then
    cat "$work/program.log"
    fail "the program printed warnings"
fi
echo "PASS: screenshots in $shots"
