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
source "$(dirname "${BASH_SOURCE[0]}")/../support/wine-window.sh"
wine() { bash "$under_wine" --display "$prefix" "$@"; }

rm -rf "$prefix"
log="$prefix/drive_c/dice.log"
# The user's formats before the program starts (this also makes the prefix).
wine "$setting_change" yyyy-MM-dd HH:mm:ss
rm -f "$log"

trap 'kill "${pid:-}" 2>/dev/null || true; bash "$under_wine" --kill "$prefix" || true' EXIT
windows() { (xdotool search --onlyvisible --name '^Brimlo Rollsack$' 2>/dev/null || true) | sort; }
running() { kill -0 "$pid" 2>/dev/null || fail "the program ended $1"; }
# The window beside the main one, the error box (box).
error_box() {
    running "on a missing log"
    box=$(windows | grep -vx "$main" | head -n 1 || true)
    [[ -n $box ]]
}
# The box's text, copied as a Windows message box's is (Ctrl+C), from the clipboard that Wine
# shares with the X server.
box_says() {
    xdotool key ctrl+c
    text=$(xclip -o -selection clipboard 2>/dev/null || true)
    grep -q "$1" <<<"$text"
}
only_main() { [[ $(windows | wc -l) -eq 1 ]]; }
# Whether the log holds COUNT set lines.
logged() {
    running "in roll $1"
    [[ $(grep -c ' Set 1: ' "$log") -ge $1 ]]
}
# Rolls with Enter and waits for the log to hold that many set lines.
roll() {
    bounded_xdotool windowfocus --sync "$main"
    xdotool key Return
    eventually logged "$1" || fail "roll $1 wrote no line: $(cat -v "$log")"
}

wine_start "$under_wine" "$prefix" "$program"
xdotool key Return
eventually error_box || fail "no error box for a missing log"
bounded_xdotool windowfocus --sync "$box"
text=
eventually box_says 'File not found\.' || fail "the box for a missing log says: $text"
xdotool key Return # OK
eventually only_main || fail "the error box did not close on Enter"
[[ ! -e $log ]] || fail "a log was made where there was none"

printf 'earlier\r\n' >"$log"
chown --reference="$prefix" "$log"
roll 1
wine "$setting_change" dd.MM.yyyy H.mm.ss
roll 2
wine_end_by_escape
# Started again, the dice start again where they always start.
wine_start "$under_wine" "$prefix" "$program"
roll 3
wine_end_by_escape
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
