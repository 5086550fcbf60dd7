# Sourced. xdotool's --sync waits have no end of their own: bounded_xdotool gives them one,
# scaled for builds that run slower (the sanitizers), and says what did not come.
bounded_xdotool() {
    local bound=$((60 * ${ROLLSACK_TIME_SCALE:-1}))
    timeout "$bound" xdotool "$@" && return 0
    echo "FAIL: xdotool $* did not come within $bound s" >&2
    return 1
}
