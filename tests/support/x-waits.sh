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

# Sets window to the first visible window whose name matches NAME; true where there is one. A
# search asks after every window, and one that goes meanwhile (Wine makes and drops some as a
# program starts) ends that search with an X error: it counts as none found, and is tried again.
window_named() {
    window=$( (xdotool search --onlyvisible --name "$1" 2>/dev/null || true) | head -n 1)
    [[ -n $window ]]
}

# The first visible window whose name matches NAME, once there is one, within the same bound.
wait_for_window() {
    local window
    eventually window_named "$1" || { echo "FAIL: no window named $1 came" >&2; return 1; }
    echo "$window"
}
