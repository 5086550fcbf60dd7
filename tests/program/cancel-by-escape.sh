#!/usr/bin/env bash
# The built program on an X server, driven by real key presses: a logged roll of many sets shows
# its progress dialog, a real Esc stops it part-way, and the program goes on running with a log of
# whole lines only, the sets done numbered 1, 2, ... in order, no error box, and a window that
# still answers (a second roll). Esc then ends the program with exit code 0.
# Usage: cancel-by-escape.sh PROGRAM (under xvfb-run; needs xdotool).
set -euo pipefail
program=$1
work=$(mktemp -d)
log="$work/dice.log"
: >"$log"
# Sets of many dice: seconds of rolling, a log of a few megabytes at most.
asked=1000000
dice=10000

fail() { echo "FAIL: $*" >&2; exit 1; }

QT_QPA_PLATFORM=xcb "$program" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT

main=$(xdotool search --sync --onlyvisible --name '^Brimlo Rollsack$' | head -n 1)
xdotool windowfocus --sync "$main"
sleep 0.5
# The focus starts in the sets field; the dice follow it, the log name nine tab stops on.
xdotool key --delay 30 ctrl+a type --delay 20 "$asked"
xdotool key --delay 30 Tab ctrl+a type --delay 20 "$dice"
xdotool key --delay 30 Tab Tab Tab Tab Tab Tab Tab Tab ctrl+a
xdotool type --delay 10 "$log"
xdotool key Return

dialog=
for _ in $(seq 100); do
    dialog=$( (xdotool search --onlyvisible --name '^Rolling Dice$' || true) | head -n 1)
    [[ -n $dialog ]] && break
    kill -0 "$pid" 2>/dev/null || fail "the program ended"
    sleep 0.05
done
[[ -n $dialog ]] || fail "no progress dialog"
xdotool windowfocus --sync "$dialog" key Escape
for _ in $(seq 100); do
    (xdotool search --onlyvisible --name '^Rolling Dice$' >/dev/null) || break
    sleep 0.05
done
(xdotool search --onlyvisible --name '^Rolling Dice$' >/dev/null) && fail "the dialog stayed up"
sleep 0.5
kill -0 "$pid" 2>/dev/null || fail "the program ended after Esc"
boxes=$( (xdotool search --onlyvisible --name '^Brimlo Rollsack$' || true) | wc -l)
((boxes == 1)) || fail "an error box came up"

lines=$(wc -l <"$log")
size=$(stat -c %s "$log")
((lines > 0 && lines < asked)) || fail "$lines lines: not stopped part-way"
[[ $(tail -c 2 "$log" | od -An -c | tr -d ' ') == '\r\n' ]] || fail "the log does not end in CR LF"
# Whole lines, the sets numbered from 1 with none left out.
tr -d '\r' <"$log" | awk -v lines="$lines" '
    !/^.+ Set [0-9]+: 1d6=[0-9]+$/ { print "line " NR " is not whole: " $0; bad = 1; exit }
    { sub(/^.* Set /, ""); sub(/:.*/, ""); if ($0 != NR) { print "line " NR " is set " $0; bad = 1; exit } }
    END { if (!bad && NR != lines) { print "counted " NR; bad = 1 } exit bad }' ||
    fail "the log is not the sets done in order"

# The window answers: a roll of one set appends one line.
xdotool windowfocus --sync "$main"
xdotool key --delay 30 shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab \
    shift+Tab shift+Tab ctrl+a type --delay 20 1
xdotool key Return
sleep 1
((($(wc -l <"$log")) == lines + 1)) || fail "the next roll did not log one line"
echo "stopped after $lines of $asked sets, $size bytes of whole lines; the next roll logged one"

xdotool windowfocus --sync "$main" key Escape
wait "$pid" || fail "the program ended with code $?"
echo "1 passed, 0 failed"
