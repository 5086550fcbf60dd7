#!/usr/bin/env bash
# Beside the user's own screen reader: an Orca of the same user runs in an X server and session
# bus of its own, as on the desktop of a developer who uses one, while COMMAND (the Orca check)
# runs. COMMAND must pass, and that Orca must still run afterwards, the same process.
# Usage: beside-the-users-orca.sh DBUS-RUN-SESSION AT-SPI-BUS-LAUNCHER -- COMMAND...
set -euo pipefail
dbus_run_session=$1 launcher=$2
shift 2
[[ ${1:-} == -- ]] && shift
work=$(mktemp -d)
mkdir -p "$work/runtime" && chmod 700 "$work/runtime"
fail() { echo "FAIL: $*"; echo "0 passed, 1 failed"; exit 1; }
scale=${ROLLSACK_TIME_SCALE:-1}

# An Orca will not start beside another of the same user, and it sees those that the Orca checks
# run in namespaces of their own too: while the user's Orca is started and checked beside, no
# other test run's Orca runs (each Orca check holds the same lock, shared).
lock=/run/lock/brimlo-rollsack-orca.lock
# Read only: a lock file another user made can be locked all the same.
[[ -e $lock ]] || : >"$lock"
exec 9<"$lock"
flock --wait $((900 * scale)) 9 || fail "other test runs held Orca for 15 minutes"
export ROLLSACK_ORCA_LOCK_HELD=1
# The user's Orcas: those of this process namespace, not a check's in a namespace of its own.
users_orcas() {
    local own
    own=$(readlink /proc/self/ns/pid)
    for orca in $(pgrep -u "$(id -u)" -x orca || true); do
        if [[ $(readlink "/proc/$orca/ns/pid" 2>/dev/null) == "$own" ]]; then echo "$orca"; fi
    done
}
users_orca=$(users_orcas | head -n 1)
if [[ -n $users_orca ]]; then
    # The user's own screen reader runs already: the check runs beside it.
    trap 'rm -rf "$work"' EXIT
else
    # Its own home and settings, so that it reads none of the machine's; sound and speech off.
    HOME="$work" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" \
        XDG_CACHE_HOME="$work/cache" XDG_RUNTIME_DIR="$work/runtime" \
        setsid bash "$(dirname "${BASH_SOURCE[0]}")/../support/on-x-server.sh" "$dbus_run_session" -- \
        bash -c '"$1" --launch-immediately & sleep 1; exec orca --disable=speech,braille,sound' _ \
        "$launcher" >"$work/users-orca.out" 2>&1 9>&- &
    session=$!
    # Ended, and seen to end, before the lock goes: the next run must not take it for the user's.
    end_session() {
        kill -- -"$session" 2>/dev/null || true
        for _ in $(seq 100); do
            pgrep -s "$session" >/dev/null || break
            sleep 0.05
        done
        kill -KILL -- -"$session" 2>/dev/null || true
        rm -rf "$work"
    }
    trap end_session EXIT
    for _ in $(seq $((200 * scale))); do
        users_orca=$(users_orcas | head -n 1)
        [[ -n $users_orca ]] && break
        sleep 0.1
    done
    [[ -n $users_orca ]] || fail "the user's Orca did not start: $(tail -c 400 "$work/users-orca.out")"
    sleep 2 # past its own start-up
    kill -0 "$users_orca" 2>/dev/null ||
        fail "the user's Orca ended at start: $(tail -c 400 "$work/users-orca.out")"
fi
echo "the user's Orca runs as process $users_orca"

code=0
"$@" || code=$?
kill -0 "$users_orca" 2>/dev/null && users_orcas | grep -qx "$users_orca" ||
    fail "the user's Orca, process $users_orca, is gone"
echo "the user's Orca, process $users_orca, still runs"
exit "$code"
