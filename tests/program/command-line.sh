#!/usr/bin/env bash
# The built program's command line, with no graphical session at all: --help and --version
# answer without a window, an unknown option is refused with the parser's message, and Qt's own
# options are still taken (here -platform, which then opens the window offscreen).
# Usage: command-line.sh PROGRAM VERSION
set -uo pipefail
program=$1
version=$2
failures=0
check() { # description, then a command that must succeed
    local what=$1
    shift
    if "$@"; then echo "ok: $what"; else echo "FAIL: $what"; failures=$((failures + 1)); fi
}
headless() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" "$@"; }

check "--version" test "$(headless --version)" = "brimlo-rollsack $version"
check "-v" test "$(headless -v)" = "brimlo-rollsack $version"
help=$(headless --help)
check "--help exits 0" test $? -eq 0
check "--help lists the options" grep -q -- '-v, --version' <<<"$help"
check "--help-all as --help" test "$(headless --help-all)" = "$help"
message=$(headless --bogus 2>&1)
check "unknown option exits 1" test $? -eq 1
check "unknown option message" test "$message" = "Unknown option 'bogus'."
check "a Qt option with --version" test "$(headless -platform offscreen --version)" = "brimlo-rollsack $version"

env -u DISPLAY -u WAYLAND_DISPLAY "$program" -platform offscreen -style fusion &
pid=$!
sleep 1.5
check "the window starts with Qt's options" kill -0 "$pid"
kill -TERM "$pid" 2>/dev/null
wait "$pid"
check "and ends with code 0" test $? -eq 0

echo "$((10 - failures)) passed, $failures failed"
((failures == 0))
