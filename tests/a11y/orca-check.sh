#!/usr/bin/env bash
# What Orca speaks of the program, read from its debug log (SPEECH OUTPUT lines): each control
# as Tab reaches it, the total after a roll by Enter, by a click and by Alt+R (once each, the
# focus staying where it was), a list line after a later roll, the same total twice in a row,
# and the error box. The window is driven by real key presses and clicks (xdotool). Run by
# on-the-bus.sh; needs orca, xdotool and script. ORCA_CHECK_VERBOSE=1 prints all that Orca said
# in each step.
set -uo pipefail
log="$ROLLSACK_WORK/orca.log"
failures=0
checks=0
source "$(dirname "${BASH_SOURCE[0]}")/../support/x-waits.sh"
# Orca writes its debug output line by line only to a terminal: it runs in one (script), which
# copies every line to the log at once. Its log records every utterance whether or not a speech
# server plays it. Speech stays on, since Orca 48 says messages such as a notification's text only
# with speech on, but there is no speech server to play it: the address names no socket, and the
# command that would start speech-dispatcher there is false. So nothing is heard on a desktop with
# sound, the user's own speech server is never reached, and no speech engine of the machine's can
# stall Orca where no sound server runs. Braille and Orca's sounds are off.
# Orca will not start while another Orca of the same user runs anywhere on the machine (it looks
# with pgrep, whatever the display or session): this one runs in a process namespace of its own,
# where it sees no process but its own, and the user's own screen reader is never touched. As
# another user than root, a user namespace that maps the user to itself comes with it.
# Another test run's check beside a user's Orca waits for this one to end, and this one for it
# (tests/a11y/beside-the-users-orca.sh, which holds the lock itself for its own check).
if [[ -z ${ROLLSACK_ORCA_LOCK_HELD:-} ]]; then
    lock=/run/lock/brimlo-rollsack-orca.lock
    # Read only: a lock file another user made can be locked all the same.
    [[ -e $lock ]] || : >"$lock"
    exec 9<"$lock"
    # Said, so that a run that ends waiting here says why.
    flock --shared --nonblock 9 || echo "waiting for another test run's check beside a user's Orca"
    flock --shared --wait 900 9 || { echo "FAIL: another test run held Orca for 15 minutes"; exit 1; }
fi
# Its namespace has a /proc of its own, which pgrep reads. unshare's --mount-proc first makes
# every mount of the new mount namespace private from "/" down, so that the new /proc is seen
# nowhere else; in a plain chroot, whose root is no mount point, that is refused ("cannot change
# root filesystem propagation"). There the chroot's own /proc is made private in the new
# namespace instead and the new /proc mounted on it, which is as safe: a mount reaches other
# namespaces only through the mount it is made on, and that one then reaches none. Where /proc
# is no mount point either, nothing is mounted: the check fails, saying why.
mount_point() { awk -v at="$1" '$5 == at { found = 1 } END { exit !found }' /proc/self/mountinfo; }
if mount_point /; then
    isolate=(unshare --pid --fork --mount-proc --kill-child)
elif mount_point /proc; then
    isolate=(unshare --mount --propagation unchanged --pid --fork --kill-child
        sh -c 'mount --make-private /proc && mount -t proc proc /proc && exec "$@"' own-proc)
else
    echo "FAIL: Orca cannot run apart from other Orcas here: neither / nor /proc is a mount" \
        "point (a chroot without /proc mounted?), so a /proc of its own would be seen outside"
    echo "0 passed, 1 failed"
    exit 1
fi
(($(id -u) == 0)) || isolate=(unshare --user --map-current-user "${isolate[@]:1}")
# Bounds are generous, and scaled for builds that run slower (the sanitizers).
scale=${ROLLSACK_TIME_SCALE:-1}
SPEECHD_ADDRESS="unix_socket:$ROLLSACK_WORK/no-speech-server" SPEECHD_CMD=/bin/false \
    "${isolate[@]}" script --quiet --flush \
    --command "orca --disable=braille,sound --debug-file=/dev/stdout" "$log" \
    >/dev/null 2>"$ROLLSACK_WORK/orca-start.log" 9>&- &
orca=$!
trap 'kill "$orca" 2>/dev/null || true' EXIT
# Its log says when it has started: it then hears the window system's and the program's events.
started="INFO: About to launch Orca."
for _ in $(seq $((300 * scale))); do
    grep -aqF "$started" "$log" 2>/dev/null && break
    kill -0 "$orca" 2>/dev/null || break
    sleep 0.1
done
if ! grep -aqF "$started" "$log" 2>/dev/null; then
    echo "FAIL: Orca did not start; its log ends: $(tail -c 600 "$log" 2>/dev/null | tr -d '\r')"
    echo "and its start said: $(tail -c 600 "$ROLLSACK_WORK/orca-start.log")"
    echo "0 passed, 1 failed"
    exit 1
fi

# Words as each Orca says them, of the program as each Qt presents it. Orca 43 says "push
# button" and ends a list's count with a full stop; Orca 48 says "button", and the count runs on
# into the list's description. Before Qt 6.8 the total is a notification that appears, which
# Orca 43 says with its role; from 6.8 on it is an announcement, which Orca says as it stands.
orca_major=$(orca --version 2>/dev/null | grep -o '[0-9][0-9]*\.[0-9]*' | head -n 1 | cut -d. -f1)
if ((${orca_major:?Orca did not say its version} >= 48)); then button="button"; else button="push button"; fi
qt=${ROLLSACK_QT_VERSION:?the Qt version the program is built with}
if [[ $(printf '%s\n' 6.8 "$qt" | sort -V | head -n 1) == 6.8 ]]; then
    total() { echo "$1"; }
else
    total() { echo "notification $1."; }
fi

main=$(bounded_xdotool search --sync --onlyvisible --name '^Brimlo Rollsack$' | head -n 1)
bounded_xdotool windowfocus --sync "$main"
heard=0
spoken=""
# What Orca said since the step began, one utterance a line.
since() {
    grep -a "SPEECH OUTPUT" "$log" | tail -n +$((heard + 1)) | tr -d '\r' |
        sed -e "s/.*SPEECH OUTPUT: '//" -e "s/' *{.*}\$//"
}
# Starts a step: what Orca says from now on belongs to it.
step() { heard=$(grep -ac "SPEECH OUTPUT" "$log"); }
# Waits, up to a few seconds, until every TEXT has been spoken in the step (Orca speaks a
# little after the event, later still on a loaded machine).
says() {
    local what=$1
    shift
    for _ in $(seq $((150 * scale))); do
        spoken=$(since)
        local all=1
        for text in "$@"; do grep -qF -- "$text" <<<"$spoken" || all=0; done
        ((all)) && break
        sleep 0.1
    done
    [[ -n ${ORCA_CHECK_VERBOSE:-} ]] && echo "said in '$what': $(tr '\n' '|' <<<"$spoken")"
    for text in "$@"; do
        checks=$((checks + 1))
        if grep -qF -- "$text" <<<"$spoken"; then
            echo "ok: $what: \"$text\""
        else
            echo "FAIL: $what: \"$text\" not spoken; Orca said: $(tr '\n' '|' <<<"$spoken")"
            failures=$((failures + 1))
        fi
    done
}
# Waits for TEXT, then a moment more, and checks that it was spoken exactly once in the step.
once() {
    says "$1" "$2" >/dev/null
    sleep 1.5
    spoken=$(since)
    checks=$((checks + 1))
    local count
    count=$(grep -cxF -- "$2" <<<"$spoken")
    if ((count == 1)); then echo "ok: $1: \"$2\" once"; else
        echo "FAIL: $1: \"$2\" spoken $count times: $(tr '\n' '|' <<<"$spoken")"
        failures=$((failures + 1))
    fi
}
# Real key presses, one at a time.
key() {
    for name in "$@"; do
        xdotool key "$name"
        sleep 0.3
    done
}

says "start" "Brimlo Rollsack dialog" "Roll panel" "Sets text"

# Tab through the form: each control's name, role and value.
steps=(
    "Dice per set editable combo box|3"
    "Sides editable combo box|6"
    "Bonus text"
    "Roll Dice $button"
    "Options panel|Drop Worst check box not checked"
    "Accumulate check box not checked"
    "Bonus On All check box not checked"
    "Log To File check box checked"
    "Log file text|c:\\dice.log"
)
for control in "${steps[@]}"; do
    step
    key Tab
    IFS='|' read -r -a texts <<<"$control"
    says "Tab to ${texts[0]%% *}" "${texts[@]}"
done

# Back to Log To File, off. Enter rolls from the check box, Alt+R from there too, and the focus
# stays where it was: the total is said, once.
step
key shift+Tab
says "back to Log To File" "Log To File check box checked"
step
key space
says "Log To File off" "not checked"
step
key Return
once "roll by Enter" "$(total "Total 8")"
step
key alt+r
once "roll by Alt+R" "$(total "Total 9")"

# With the log name hidden, Tab goes on to the roll list, which reads its lines (2, 2, 5).
step
key Tab
says "Tab to the roll list" "Dice Results" "List with 3 items"
step
key Down
says "a line of the roll list" "Set 1: 1d6="

step
xdotool mousemove --window "$main" 510 21 click 1
once "roll by a click on Roll Dice" "$(total "Total 6")"

# The same total twice in a row is heard twice: no sets, a total of 0 each time.
# Back to the sets field from Roll Dice, which the click left with the focus.
for control in "Bonus text" "Sides editable combo box" "Dice per set editable combo box" "Sets text"; do
    step
    key shift+Tab
    says "Shift+Tab to ${control%% *}" "$control"
done
key ctrl+a 0
step
key Return
once "no sets, a first roll by Enter" "$(total "Total 0")"
step
key Return
once "no sets, the same total again" "$(total "Total 0")"

# A field that is no number: the error box is read.
step
key ctrl+a a Return
says "the error box" "alert Brimlo Rollsack" "'a' is not a valid integer value."
key Return

echo "$((checks - failures)) passed, $failures failed"
((failures == 0))
