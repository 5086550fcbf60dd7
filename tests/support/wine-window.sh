# Sourced, after x-waits.sh. The program for Windows under Wine, its window on the X server that
# DISPLAY names, as a user starts and ends it:
#   wine_start UNDER-WINE PREFIX PROGRAM    starts it and waits for its window (sets pid, main)
#   wine_end_by_escape                      presses Esc there, which must end it with code 0
wine_start() {
    bash "$1" --display "$2" "$3" &
    pid=$!
    main=$(wait_for_window '^Brimlo Rollsack$')
    bounded_xdotool windowfocus --sync "$main"
    sleep 1
}

wine_end_by_escape() {
    bounded_xdotool windowfocus --sync "$main"
    xdotool key Escape
    if ! timeout $((60 * ${ROLLSACK_TIME_SCALE:-1})) tail --pid="$pid" -f /dev/null; then
        echo "FAIL: the program did not end on Esc" >&2
        return 1
    fi
    local code=0
    wait "$pid" || code=$?
    if ((code != 0)); then
        echo "FAIL: the program ended with code $code on Esc" >&2
        return 1
    fi
}
