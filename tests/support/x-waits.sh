# Sourced. xdotool's --sync waits have no end of their own: bounded_xdotool gives them one,
# scaled for builds that run slower (the sanitizers), and says what did not come.
bounded_xdotool() {
    local bound=$((60 * ${ROLLSACK_TIME_SCALE:-1}))
    timeout "$bound" xdotool "$@" && return 0
    echo "FAIL: xdotool $* did not come within $bound s" >&2
    return 1
}

# True once COMMAND... is, tried every tenth of a second within the same bound; false after.
eventually() {
    local tries=$((600 * ${ROLLSACK_TIME_SCALE:-1}))
    for _ in $(seq "$tries"); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

# The first visible window whose name matches NAME, once there is one, within the same bound.
# A search asks after every window, and one that goes meanwhile (Wine makes and drops some as a
# program starts) ends that search with an X error: such a search is tried again.
wait_for_window() {
    local tries=$((600 * ${ROLLSACK_TIME_SCALE:-1})) window
    for _ in $(seq "$tries"); do
        window=$( (xdotool search --onlyvisible --name "$1" 2>/dev/null || true) | head -n 1)
        [[ -n $window ]] && { echo "$window"; return 0; }
        sleep 0.1
    done
    echo "FAIL: no window named $1 came within $((tries / 10)) s" >&2
    return 1
}
