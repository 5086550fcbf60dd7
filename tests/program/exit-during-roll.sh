#!/usr/bin/env bash
# The built program on an X server, ended while a long logged roll runs: by a real click on Exit
# once the progress dialog is up, by the window system's close (as a title bar's close button
# sends it), and by SIGTERM (as a session's end sends it) soon after the roll starts. Each time
# the roll stops after its run of sets and the program ends within a second or two, with exit
# code 0 and a log of whole lines, the sets done in order.
# Usage: exit-during-roll.sh PROGRAM (on an X server: tests/support/on-x-server.sh; needs xdotool and python3-xlib).
set -euo pipefail
PROGRAM=$1
here="$(dirname "${BASH_SOURCE[0]}")"
source "$here/long-roll.sh"
# As many dice as the roll list takes, on one core, each counted where memory is slow to reach
# (ten million sides): many seconds of rolling however fast the machine and however many cores
# it has. Of six sides they were over in two seconds, before a close could reach them.
ONE_CORE=1
asked=214748
sides=10000000
bound=$((5 * scale)) # seconds: a second or two, with room for a busy machine

for way in "a click on Exit" "a close" "SIGTERM"; do
    start_program
    roll_logged "$asked" 10000 "$sides"
    wait_for_logged_sets
    case $way in
    "a click on Exit")
        wait_for_dialog
        # Exit's middle, in the window's own coordinates.
        xdotool mousemove --window "$main" 519 84 click 1
        ;;
    "a close") /usr/bin/python3 "$here/close-window.py" "$main" ;;
    SIGTERM) kill -TERM "$pid" ;;
    esac
    start=$(date +%s%N)
    code=0
    for _ in $(seq $((bound * 20))); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.05
    done
    kill -0 "$pid" 2>/dev/null && fail "$way: still running after $bound s"
    wait "$pid" || code=$?
    ((code == 0)) || fail "$way: the program ended with code $code"
    took=$((($(date +%s%N) - start) / 1000000))
    check_stopped_log "$asked"
    echo "$way: ended after $took ms, with $lines of $asked sets logged whole"
    rm -rf "$work"
done
echo "3 passed, 0 failed"
