#!/usr/bin/env bash
# The built program's command line, with no graphical session at all: --help and --version
# answer without a window, an unknown option is refused with the parser's message, and Qt's own
# options are still taken (here -platform, which then opens the window offscreen); a value --seed
# does not take is refused with a line that says what it takes.
# Usage: command-line.sh PROGRAM VERSION
set -uo pipefail
program=$1
version=$2
failures=0
checks=0
check() { # description, then a command that must succeed
    local what=$1
    shift
    checks=$((checks + 1))
    if "$@"; then echo "ok: $what"; else echo "FAIL: $what"; failures=$((failures + 1)); fi
}
. "$(dirname "${BASH_SOURCE[0]}")/../support/catches-sigterm.sh"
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
check "--help tells of --seed" grep -q -- '--seed <N|random>' <<<"$help"
# A value --seed does not take: one line naming the option and what it takes, code 1, no window
# (none could open here).
for value in abc -1 4294967296 "" 0x; do
    message=$(headless --seed="$value" 2>&1 >/dev/null)
    check "--seed=$value exits 1" test $? -eq 1
    check "--seed=$value says why" test "$message" = "--seed takes a whole number from 0 to 4294967295 (or in hexadecimal after \$, x or 0x), or random; not '$value'."
done
message=$(headless --seed 2>&1)
check "--seed with no value exits 1" test $? -eq 1
check "--seed with no value says why" grep -q "^--seed takes a whole number" <<<"$message"

env -u DISPLAY -u WAYLAND_DISPLAY "$program" -platform offscreen -style fusion &
pid=$!
check "the window starts with Qt's options" waits_to_catch_sigterm "$pid" 60 "$program"
kill -TERM "$pid" 2>/dev/null
wait "$pid"
check "and ends with code 0" test $? -eq 0

echo "$((checks - failures)) passed, $failures failed"
((failures == 0))
