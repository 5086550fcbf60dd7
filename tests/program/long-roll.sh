# What the scripts that drive the built program through a logged roll share: starting it on the
# X server, typing the request with real key presses, reading the log it leaves, ending it.
# Sourced, with PROGRAM set; each function fails the script by name.

fail() { echo "FAIL: $*" >&2; exit 1; }
source "$(dirname "${BASH_SOURCE[0]}")/../support/x-waits.sh"
# Bounds are generous, and scaled for builds that run slower (the sanitizers).
scale=${ROLLSACK_TIME_SCALE:-1}

# Starts the program with the options given in a fresh work folder with an empty log, its
# standard output in $work/out; sets pid, main (its window), work and log. With ONE_CORE set,
# all its threads share one core, so that a long roll is long on a machine of many cores too.
start_program() {
    work=$(mktemp -d)
    log="$work/dice.log"
    : >"$log"
    QT_QPA_PLATFORM=xcb ${ONE_CORE:+taskset -c 0} "$PROGRAM" "$@" >"$work/out" &
    pid=$!
    trap 'kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT
    main=$(bounded_xdotool search --sync --onlyvisible --name '^Brimlo Rollsack$' | head -n 1)
    bounded_xdotool windowfocus --sync "$main"
    sleep 0.5
}

# Types SETS sets of DICE dice (of SIDES sides, 6 if not given) and the log's name into the
# fields, then Enter.
roll_logged() {
    # The focus starts in the sets field; the dice and the sides follow it, the log name nine
    # tab stops on.
    xdotool key --delay 30 ctrl+a type --delay 20 "$1"
    xdotool key --delay 30 Tab ctrl+a type --delay 20 "$2"
    xdotool key --delay 30 Tab ctrl+a type --delay 20 "${3:-6}"
    xdotool key --delay 30 Tab Tab Tab Tab Tab Tab Tab ctrl+a
    xdotool type --delay 10 "$log"
    xdotool key Return
}

# Waits, while the program runs, up to SECONDS (scaled) for COMMAND to succeed; else fails with
# WHAT.
wait_while_running() {
    local seconds=$1 what=$2
    shift 2
    for _ in $(seq $((seconds * 20 * scale))); do
        "$@" && return
        kill -0 "$pid" 2>/dev/null || fail "the program ended: $what"
        sleep 0.05
    done
    fail "$what"
}

# Waits until the roll has logged its first sets.
wait_for_logged_sets() { wait_while_running 10 "nothing logged" test -s "$log"; }

# Waits for the progress dialog; sets dialog.
dialog_shown() {
    dialog=$( (xdotool search --onlyvisible --name '^Rolling Dice$' || true) | head -n 1)
    [[ -n $dialog ]]
}
wait_for_dialog() { wait_while_running 10 "no progress dialog" dialog_shown; }

# The log holds ASKED sets at most, stopped part-way: whole lines ending in CR LF, the sets
# numbered from 1 with none left out. Sets lines to their count.
check_stopped_log() {
    local asked=$1
    lines=$(wc -l <"$log")
    ((lines > 0 && lines < asked)) || fail "$lines lines: not stopped part-way"
    [[ $(tail -c 2 "$log" | od -An -c | tr -d ' ') == '\r\n' ]] ||
        fail "the log does not end in CR LF"
    tr -d '\r' <"$log" | awk -v lines="$lines" '
        !/^.+ Set [0-9]+: 1d[0-9]+=-?[0-9]+$/ { print "line " NR " is not whole: " $0; bad = 1; exit }
        { sub(/^.* Set /, ""); sub(/:.*/, ""); if ($0 != NR) { print "line " NR " is set " $0; bad = 1; exit } }
        END { if (!bad && NR != lines) { print "counted " NR; bad = 1 } exit bad }' ||
        fail "the log is not the sets done in order"
}

# Ends the program with a real Esc; it must end with code 0.
end_program() {
    bounded_xdotool windowfocus --sync "$main" key Escape
    local code=0
    wait "$pid" || code=$?
    ((code == 0)) || fail "the program ended with code $code"
}
