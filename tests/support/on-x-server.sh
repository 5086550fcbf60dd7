#!/usr/bin/env bash
# Runs COMMAND on an X server of its own (Xvfb, 1024x768 in 24 bits, or the screen that
# ROLLSACK_X_SCREEN names in Xvfb's words, such as 2560x1440x24), with DISPLAY set to it, and
# ends the server after it; the command's exit code is the result. The server chooses a free
# display itself (-displayfd), so that tests and test runs side by side never take the same. It
# never resets (-noreset): by default it starts afresh whenever its last client has gone, as the
# AT-SPI bus launcher goes once it has put the bus's address on the root window, and that
# address went with the reset, while a client connecting meanwhile was refused.
# Usage: on-x-server.sh COMMAND...
set -euo pipefail
work=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 "${ROLLSACK_X_SCREEN:-1024x768x24}" -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
server=$!
trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; rm -rf "$work"' EXIT
for _ in $(seq 300); do
    [[ -s $work/display ]] && break
    kill -0 "$server" 2>/dev/null || { cat "$work/xvfb.log" >&2; echo "Xvfb did not start" >&2; exit 1; }
    sleep 0.05
done
[[ -s $work/display ]] || { echo "Xvfb gave no display within 15 s" >&2; exit 1; }
export DISPLAY=":$(head -n 1 "$work/display")"
code=0
"$@" || code=$?
exit "$code"
