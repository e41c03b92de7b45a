# Shared by the real-window tests: a scratch folder, an X server on a free
# display, then a window manager, and the waits they all use. Expects $work
# and the pids array (open_work makes both) and $shots (open_shots);
# exports DISPLAY and a private XDG_RUNTIME_DIR. XVFB_SCREEN sets the
# screen (1280x1024x24 unless set).
# shellcheck shell=bash

# open_shots DIR: an empty folder for this run's screenshots, which shot NAME
# takes of the whole screen (a script may define its own shot after).
open_shots() {
    shots=$1
    mkdir -p "$shots"
    rm -f "$shots"/*.png
}
shot() { import -window root "$shots/$1.png"; }

# A scratch folder, and the background processes to stop when the script
# ends.
open_work() {
    work=$(mktemp -d)
    pids=()
    trap close_work EXIT
}
close_work() {
    local pid
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}

# wait_for SECONDS COMMAND...: SECONDS as on an idle machine; on a loaded one
# it may take several times that (WAIT_SCALE, 4 unless set), which only a
# failing test ever waits out.
wait_for() {
    local tries=$(( $1 * 10 * ${WAIT_SCALE:-4} )); shift
    for _ in $(seq "$tries"); do "$@" && return 0; sleep 0.1; done
    return 1
}
# active_window TITLE: waits until the active window is one whose title
# matches TITLE (grep -E), as a dialog is once it can take keys.
active_window() {
    wait_for 15 sh -c "xdotool getactivewindow getwindowname 2>/dev/null | grep -Eq -- '$1'"
}
window_named() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1; }
has_window() { [ -n "$(window_named "$1")" ]; }
no_window() { [ -z "$(window_named "$1")" ]; }

# start_window TITLE COMMAND...: runs the program (its output to
# $work/program.log), waits for a window whose title matches TITLE anywhere
# and makes it the active one; sets $program and $win.
start_window() {
    local title=$1
    shift
    "$@" >"$work/program.log" 2>&1 &
    program=$!
    pids+=("$program")
    wait_for 15 sh -c "xdotool search --onlyvisible --name '$title' >/dev/null 2>&1" ||
        fail "the window did not appear"
    win=$(xdotool search --onlyvisible --name "$title" 2>/dev/null | head -n1)
    wait_for 5 sh -c "xprop -root _NET_ACTIVE_WINDOW | grep -qi $(printf '0x%x' "$win")" ||
        xdotool windowactivate --sync "$win"
    sleep 0.5
}

fail() {
    echo "FAIL: $*" >&2
    [ -s "$work/program.log" ] && sed 's/^/program: /' "$work/program.log" >&2
    shot "failure" || true
    exit 1
}
step() { echo "-- $*"; }

# use_dark_palette: qt6ct's darker scheme with Fusion for the programs
# started from here on; they take it with QT_QPA_PLATFORMTHEME=qt6ct.
use_dark_palette() {
    export XDG_CONFIG_HOME="$work/config"
    mkdir -p "$XDG_CONFIG_HOME/qt6ct"
    cat >"$XDG_CONFIG_HOME/qt6ct/qt6ct.conf" <<CONF
[Appearance]
color_scheme_path=/usr/share/qt6ct/colors/darker.conf
custom_palette=true
style=Fusion
CONF
}

start_x_session() {
    # Two servers started at once may be handed the same display, and one
    # of them then gives up, at once or a moment later: a session whose
    # server does not answer, or whose window manager cannot reach it, is
    # started again.
    local attempt server wm
    export XDG_RUNTIME_DIR="$work/runtime"
    mkdir -p -m 700 "$XDG_RUNTIME_DIR"
    unset QT_QPA_PLATFORM
    for attempt in 1 2 3; do
        : >"$work/display"
        Xvfb -displayfd 3 -screen 0 "${XVFB_SCREEN:-1280x1024x24}" -nolisten tcp 3>"$work/display" \
            2>"$work/xvfb.log" &
        server=$!
        pids+=("$server")
        for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
        [ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
        export DISPLAY=":$(head -n1 "$work/display")"
        sleep 0.2
        if kill -0 "$server" 2>/dev/null && xdpyinfo >/dev/null 2>&1; then
            # Ready once it lists what it supports: xdotool will not ask it
            # to activate a window before that.
            openbox --config-file /dev/null >"$work/openbox.log" 2>&1 &
            wm=$!
            pids+=("$wm")
            for _ in $(seq 200); do
                xprop -root _NET_SUPPORTED 2>/dev/null | grep -q _NET_ACTIVE_WINDOW && return 0
                kill -0 "$wm" 2>/dev/null || break
                sleep 0.1
            done
            kill "$wm" 2>/dev/null || true
        fi
        kill "$server" 2>/dev/null || true
    done
    fail "no X session on $DISPLAY: $(cat "$work/xvfb.log" "$work/openbox.log" 2>/dev/null)"
}
