#!/usr/bin/env bash
# Runs a check against the built program on the real accessibility bus: a session bus of its
# own, the AT-SPI bus launcher, and the program on the X server it is run on (xcb), with Qt's
# accessibility bridge on. The check is a command run once the program is on the bus, with the
# program's process id in ROLLSACK_PID; its exit code is the result.
# Usage: on-x-server.sh dbus-run-session -- bash on-the-bus.sh PROGRAM CHECK [ARGUMENTS...]
set -euo pipefail
program=$1
shift
work=$(mktemp -d)
# A home of its own, so that no setting of the machine's user (Orca's above all) plays a part.
export HOME="$work" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" \
    XDG_CACHE_HOME="$work/cache" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
/usr/libexec/at-spi-bus-launcher --launch-immediately &
launcher=$!
trap 'kill "${ROLLSACK_PID:-}" "$launcher" 2>/dev/null || true; rm -rf "$work"' EXIT
sleep 1
# Started afresh for every check, so that its dice are those of a fresh start.
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb "$program" &
export ROLLSACK_PID=$!
export ROLLSACK_WORK="$work"
"$@"
