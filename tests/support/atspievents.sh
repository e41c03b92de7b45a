# Shared by the screen-reader tests: reading what the AT-SPI listener wrote
# to $events, between marks the script writes there. Every check waits for
# the event it looks for, with a deadline long enough for a loaded machine;
# a mark first waits for the events of the last keys to stop coming.
# shellcheck shell=bash

# How long a check waits for what it expects to hear, in seconds.
HEARD_DEADLINE=${HEARD_DEADLINE:-60}

# Waits until nothing new has been heard for half a second, 20 s at most.
settle() {
    local size last=-1 quiet=0 deadline=$((SECONDS + 20))
    while [ "$quiet" -lt 5 ] && [ "$SECONDS" -lt "$deadline" ]; do
        size=$(stat -c %s "$events")
        if [ "$size" = "$last" ]; then quiet=$((quiet + 1)); else quiet=0; last=$size; fi
        sleep 0.1
    done
}
mark() { settle; echo "mark $1" >>"$events"; }
# The events since a mark, and between two.
since() { sed -n "/^mark $1\$/,\$p" "$events"; }
between() { sed -n "/^mark $1\$/,/^mark $2\$/p" "$events"; }
# heard MARK PATTERN: waits until an event since MARK matches PATTERN (grep).
heard() {
    local deadline=$((SECONDS + HEARD_DEADLINE))
    # grep reads to the end (no -q): under pipefail, a writer cut short
    # would fail the pipe.
    until since "$1" | grep -- "$2" >/dev/null; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.1
    done
}
# app_ready APP: waits until APP answers over AT-SPI with a showing label or
# combo box, which it has once its first frame is up.
app_ready() {
    local deadline=$((SECONDS + HEARD_DEADLINE))
    until "${probe[@]}" texts "$1" 2>/dev/null | grep '^\(combo box\|label\)|' >/dev/null; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.2
    done
}

# ask ARGS...: the probe's answer; a probe that dies (a bus call timed out on
# a loaded machine, an object gone mid-walk) is asked again, three times.
ask() {
    local attempt answer
    for attempt in 1 2 3; do
        if answer=$("${probe[@]}" "$@" 2>>"$work/probe.log"); then
            printf '%s\n' "$answer"
            return 0
        fi
        sleep 1
    done
    return 1
}

# start_heard TITLE COMMAND...: start_window (xsession.sh), then waits until
# the program ($app) answers over AT-SPI. A program whose bridge to the bus
# never came up (a bus call that timed out on a loaded machine) is started
# once more.
start_heard() {
    local attempt
    for attempt in 1 2; do
        start_window "$@"
        app_ready "$app" && return 0
        echo "the window did not answer over AT-SPI$(kill -0 "$program" 2>/dev/null ||
            echo ' and is gone'): it is started again" >&2
        kill "$program" 2>/dev/null || true
        wait "$program" 2>/dev/null || true
    done
    fail "the window never answered over AT-SPI"
}
