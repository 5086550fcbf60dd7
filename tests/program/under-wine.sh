#!/usr/bin/env bash
# The Windows program under Wine, on Qt's windows platform, its window shown on an X server and
# driven by real key presses there, with the log at its default name, c:\dice.log, in the
# prefix's drive C:
#   - with no such file, Roll Dice shows "File not found." in the error box, which closes on
#     Enter, and the program goes on;
#   - with the file, a roll adds its line, the timestamp in the user's formats, set beforehand;
#   - the user's formats changed while it runs, as Windows' settings change them and announce it
#     to every window, the program goes on and logs the next roll. Wine keeps the formats a
#     process has read for the rest of its life, so which formats that line has cannot be seen
#     under Wine; the program started again takes the new ones;
#   - Esc ends the program with exit code 0, each time.
# Usage: under-wine.sh UNDER-WINE PREFIX PROGRAM SETTING-CHANGE (on an X server:
#   tests/support/on-x-server.sh; needs xdotool and xclip). SETTING-CHANGE is
#   rollsack_setting_change; PREFIX is made afresh.
set -euo pipefail
under_wine=$1 prefix=$2 program=$3 setting_change=$4
fail() { echo "FAIL: $*" >&2; exit 1; }
source "$(dirname "${BASH_SOURCE[0]}")/../support/x-waits.sh"
wine() { bash "$under_wine" --display "$prefix" "$@"; }
waits=$((300 * ${ROLLSACK_TIME_SCALE:-1})) # tenths of a second: 30 s, for a busy machine

rm -rf "$prefix"
log="$prefix/drive_c/dice.log"
# The user's formats before the program starts (this also makes the prefix).
wine "$setting_change" yyyy-MM-dd HH:mm:ss
rm -f "$log"

# Starts the program and waits for its window.
start() {
    wine "$program" &
    pid=$!
    main=$(wait_for_window '^Brimlo Rollsack$')
    bounded_xdotool windowfocus --sync "$main"
    sleep 1
}
# Ends it by Esc, which must end it with code 0.
end() {
    bounded_xdotool windowfocus --sync "$main"
    xdotool key Escape
    timeout $((60 * ${ROLLSACK_TIME_SCALE:-1})) tail --pid="$pid" -f /dev/null ||
        fail "the program did not end on Esc"
    local code=0
    wait "$pid" || code=$?
    [[ $code -eq 0 ]] || fail "the program ended with code $code on Esc"
}
trap 'kill "${pid:-}" 2>/dev/null || true; bash "$under_wine" --kill "$prefix" || true' EXIT
windows() { (xdotool search --onlyvisible --name '^Brimlo Rollsack$' 2>/dev/null || true) | sort; }

start
# The error box's text, copied as a Windows message box's is (Ctrl+C), from the clipboard that
# Wine shares with the X server.
xdotool key Return
box=
for _ in $(seq "$waits"); do
    box=$(windows | grep -vx "$main" | head -n 1 || true)
    [[ -n $box ]] && break
    kill -0 "$pid" 2>/dev/null || fail "the program ended on a missing log"
    sleep 0.1
done
[[ -n $box ]] || fail "no error box for a missing log"
bounded_xdotool windowfocus --sync "$box"
text=
for _ in $(seq "$waits"); do
    xdotool key ctrl+c
    text=$(xclip -o -selection clipboard 2>/dev/null || true)
    grep -q 'File not found\.' <<<"$text" && break
    sleep 0.1
done
grep -q 'File not found\.' <<<"$text" || fail "the box for a missing log says: $text"
xdotool key Return # OK
for _ in $(seq "$waits"); do
    [[ $(windows | wc -l) -eq 1 ]] && break
    sleep 0.1
done
[[ $(windows | wc -l) -eq 1 ]] || fail "the error box did not close on Enter"
[[ ! -e $log ]] || fail "a log was made where there was none"

# Rolls with Enter and waits for the log to hold that many set lines.
roll() {
    bounded_xdotool windowfocus --sync "$main"
    xdotool key Return
    for _ in $(seq "$waits"); do
        [[ $(grep -c ' Set 1: ' "$log") -ge $1 ]] && return 0
        kill -0 "$pid" 2>/dev/null || fail "the program ended in roll $1"
        sleep 0.1
    done
    fail "roll $1 wrote no line: $(cat -v "$log")"
}
printf 'earlier\r\n' >"$log"
chown --reference="$prefix" "$log"
roll 1
wine "$setting_change" dd.MM.yyyy H.mm.ss
roll 2
end
# Started again, the dice start again where they always start.
start
roll 3
end
trap - EXIT

# Each line ends in CR LF; the time is left out only at midnight.
mapfile -t lines <"$log"
[[ ${#lines[@]} -eq 4 ]] || fail "the log holds: $(cat -v "$log")"
for line in "${lines[@]}"; do
    [[ $line == *$'\r' ]] || fail "a line without CR LF: $(cat -v "$log")"
done
before='[0-9]{4}-[0-9]{2}-[0-9]{2}(\ [0-9]{2}:[0-9]{2}:[0-9]{2})?'
after='[0-9]{2}\.[0-9]{2}\.[0-9]{4}(\ [0-9]{1,2}\.[0-9]{2}\.[0-9]{2})?'
[[ ${lines[0]} == $'earlier\r' &&
   ${lines[1]} =~ ^$before\ Set\ 1:\ 1d6=8$'\r'$ &&
   ${lines[2]} =~ ^($before|$after)\ Set\ 1:\ 1d6=9$'\r'$ &&
   ${lines[3]} =~ ^$after\ Set\ 1:\ 1d6=8$'\r'$ ]] ||
    fail "the log holds: $(cat -v "$log")"
echo "the program under Wine: the error box, log lines in the user's formats, Esc"
