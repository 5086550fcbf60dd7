#!/usr/bin/env bash
# The built program on an X server, driven by real key presses: a logged roll of many sets shows
# its progress dialog, a real Esc stops it part-way, and the program goes on running with a log of
# whole lines only, the sets done numbered 1, 2, ... in order, no error box, and a window that
# still answers (a second roll). Esc then ends the program with exit code 0.
# Usage: cancel-by-escape.sh PROGRAM (on an X server: tests/support/on-x-server.sh; needs xdotool).
set -euo pipefail
PROGRAM=$1
source "$(dirname "${BASH_SOURCE[0]}")/long-roll.sh"
# As many dice as the roll list takes, on one core, each counted where memory is slow to reach
# (ten million sides): many seconds of rolling however fast the machine. Sets of ten thousand
# d6 are rolled in vector lanes, over before the dialog could be seen.
ONE_CORE=1
asked=214748

start_program
roll_logged "$asked" 10000 10000000
wait_for_dialog
bounded_xdotool windowfocus --sync "$dialog" key Escape
for _ in $(seq $((100 * scale))); do
    (xdotool search --onlyvisible --name '^Rolling Dice$' >/dev/null) || break
    sleep 0.05
done
(xdotool search --onlyvisible --name '^Rolling Dice$' >/dev/null) && fail "the dialog stayed up"
sleep 0.5
kill -0 "$pid" 2>/dev/null || fail "the program ended after Esc"
boxes=$( (xdotool search --onlyvisible --name '^Brimlo Rollsack$' || true) | wc -l)
((boxes == 1)) || fail "an error box came up"
check_stopped_log "$asked"
size=$(stat -c %s "$log")

# The window answers: a roll of one set appends one line.
bounded_xdotool windowfocus --sync "$main"
xdotool key --delay 30 shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab \
    shift+Tab shift+Tab ctrl+a type --delay 20 1
xdotool key Return
for _ in $(seq $((100 * scale))); do
    ((($(wc -l <"$log")) == lines + 1)) && break
    sleep 0.05
done
((($(wc -l <"$log")) == lines + 1)) || fail "the next roll did not log one line"
echo "stopped after $lines of $asked sets, $size bytes of whole lines; the next roll logged one"

bounded_xdotool windowfocus --sync "$main" key Escape
wait "$pid" || fail "the program ended with code $?"
echo "1 passed, 0 failed"
