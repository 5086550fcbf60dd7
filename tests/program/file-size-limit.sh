#!/usr/bin/env bash
# The built program under a small file size limit, with SIGXFSZ at its default action, driven
# by real key presses on an X server: a roll whose log lines pass the limit shows the write's
# failure in the error box, the program goes on running, and the log keeps its earlier bytes and
# gains whole lines only. Twice, the second roll from where the first left the file.
# Usage: file-size-limit.sh PROGRAM (on an X server: tests/support/on-x-server.sh; needs xdotool, xclip and prlimit).
set -euo pipefail
program=$1
work=$(mktemp -d)
log="$work/dice.log"
earlier=$'earlier roll\r\n'
printf '%s' "$earlier" >"$log"
limit=1000 # bytes: about 30 lines of 32

fail() { echo "FAIL: $*" >&2; exit 1; }
source "$(dirname "${BASH_SOURCE[0]}")/../support/x-waits.sh"

QT_QPA_PLATFORM=xcb env --default-signal=XFSZ prlimit --fsize="$limit" -- "$program" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT

main=$(bounded_xdotool search --sync --onlyvisible --name '^Brimlo Rollsack$' | head -n 1)
bounded_xdotool windowfocus --sync "$main"
sleep 0.5
# The focus starts in the sets field; the log name is nine tab stops on.
xdotool key --delay 30 ctrl+a type --delay 20 100
xdotool key --delay 30 Tab Tab Tab Tab Tab Tab Tab Tab Tab ctrl+a
xdotool type --delay 10 "$log"

for request in 1 2; do
    xdotool key Return
    for _ in $(seq $((50 * ${ROLLSACK_TIME_SCALE:-1}))); do
        boxes=$( (xdotool search --onlyvisible --name '^Brimlo Rollsack$' || true) | wc -l)
        ((boxes >= 2)) && break
        kill -0 "$pid" 2>/dev/null || fail "request $request: the program ended"
        sleep 0.1
    done
    ((boxes >= 2)) || fail "request $request: no error box"
    box=$(xdotool search --onlyvisible --name '^Brimlo Rollsack$' | grep -v "^$main\$" | head -n 1)
    # The box's text is selectable: three clicks on it select it as the X selection. Where it
    # lies beside the icon depends on the style's metrics, which differ between Qt's versions:
    # the text's line is tried at a few points, from the icon's side on.
    text=
    for point in "70 17" "100 19" "120 22"; do
        read -r x y <<<"$point"
        xdotool mousemove --window "$box" "$x" "$y" click --repeat 3 --delay 100 1
        for _ in $(seq $((10 * ${ROLLSACK_TIME_SCALE:-1}))); do
            text=$(xclip -o -selection primary 2>/dev/null || true)
            grep -qx 'I/O error 27\.' <<<"$text" && break 2
            sleep 0.1
        done
    done
    grep -qx 'I/O error 27\.' <<<"$text" || fail "request $request: the box says: $text"
    bounded_xdotool windowfocus --sync "$box" key Return # OK
    sleep 0.5
    kill -0 "$pid" 2>/dev/null || fail "request $request: the program ended after the box"

    size=$(stat -c %s "$log")
    ((size <= limit)) || fail "request $request: $size bytes past the limit"
    cmp -s -n ${#earlier} <(printf '%s' "$earlier") "$log" || fail "request $request: earlier bytes changed"
    [[ $(tail -c 2 "$log" | od -An -c | tr -d ' ') == '\r\n' ]] ||
        fail "request $request: the log does not end in CR LF"
    # Every line after the earlier one is a whole set line.
    if tail -c +$((${#earlier} + 1)) "$log" | tr -d '\r' | grep -qvE '^.+ Set [0-9]+: 1d6=[0-9]+$'; then
        fail "request $request: a line is not whole"
    fi
    lines=$(tail -c +$((${#earlier} + 1)) "$log" | wc -l)
    echo "request $request: box shown, program running, $lines whole lines in $size bytes"
    bounded_xdotool windowfocus --sync "$main"
done

xdotool key Escape
wait "$pid" || fail "the program ended with code $?"
echo "1 passed, 0 failed"
