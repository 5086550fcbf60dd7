#!/usr/bin/env bash
# The built program's charts open beside its window, through real clicks on an X server: after
# a roll of 100 sets, the face list's Show Chart… opens a chart on the form's right whose frame
# covers none of the form's, and the set list's then opens one on that chart's right, covering
# neither. With --window-manager under Openbox, whose frames and placement a desktop has; with
# --bare as on a bare X server.
# Usage: charts-beside.sh PROGRAM --bare|--window-manager (on an X server with room beside the
# form: tests/support/on-x-server.sh with ROLLSACK_X_SCREEN=2560x1440x24; needs xdotool,
# python3-xlib and openbox).
set -euo pipefail
PROGRAM=$1
source "$(dirname "${BASH_SOURCE[0]}")/long-roll.sh"
frames="$(dirname "${BASH_SOURCE[0]}")/window-frames.py"

# True once a window manager says it manages the screen, by a window of its own named on the
# root window. Openbox ends with the X server, which ends after this script.
managed() {
    [[ $(/usr/bin/python3 -c '
from Xlib import display
screen = display.Display()
check = screen.intern_atom("_NET_SUPPORTING_WM_CHECK")
print(screen.screen().root.get_full_property(check, 0) is not None)') == True ]]
}
case ${2:-} in
--bare) ;;
--window-manager)
    openbox --sm-disable >/dev/null 2>&1 &
    eventually managed || fail "Openbox did not start"
    ;;
*) fail "usage: charts-beside.sh PROGRAM --bare|--window-manager" ;;
esac

# The frame of the window named NAME, "x y width height", once it has one.
frame_of() {
    local name=$1 shape
    for _ in $(seq $((100 * scale))); do
        shape=$(/usr/bin/python3 "$frames" "$name")
        [[ $shape != none ]] && { echo "$shape"; return; }
        sleep 0.05
    done
    fail "no window named $name"
}

# True where frames "x y w h" A and B share no pixel.
apart() {
    local ax ay aw ah bx by bw bh
    read -r ax ay aw ah <<<"$1"
    read -r bx by bw bh <<<"$2"
    ((ax + aw <= bx || bx + bw <= ax || ay + ah <= by || by + bh <= ay))
}

# Opens LIST's chart from its context menu, as a right-click at (X, Y) in the form does, and
# prints its frame once it has stopped moving (a window manager places it, then frames it).
open_chart() {
    local x=$1 y=$2 title=$3 shape last=""
    bounded_xdotool windowfocus --sync "$main"
    xdotool mousemove --window "$main" "$x" "$y" click 3
    sleep 0.3
    xdotool key Up Return # the menu's last item: Show Chart…
    bounded_xdotool search --sync --onlyvisible --name "$title" >/dev/null
    for _ in $(seq $((40 * scale))); do
        shape=$(frame_of "$title")
        [[ $shape == "$last" ]] && { echo "$shape"; return; }
        last=$shape
        sleep 0.25
    done
    fail "the chart $title did not stop moving"
}

start_program
roll_logged 100 3
wait_for_logged_sets
form=$(frame_of '^Brimlo Rollsack$')
# The face list and the set list, by where the form lays them out.
faces=$(open_chart 288 230 'Frequency — Chart')
apart "$form" "$faces" || fail "the face chart ($faces) covers the form ($form)"
sets=$(open_chart 480 230 'sets — Chart')
apart "$form" "$sets" || fail "the set chart ($sets) covers the form ($form)"
apart "$faces" "$sets" || fail "the set chart ($sets) covers the face chart ($faces)"
# Where they are, not only where they are not: the screen has room on the right of each.
read -r fx fy fw _ <<<"$form"
read -r cx cy cw _ <<<"$faces"
[[ "$cx $cy" == "$((fx + fw)) $fy" ]] || fail "the face chart ($faces) is not on the form's right"
[[ $(cut -d' ' -f1,2 <<<"$sets") == "$((cx + cw)) $cy" ]] ||
    fail "the set chart ($sets) is not on the face chart's right ($faces)"
echo "form $form; face chart $faces; set chart $sets"
end_program
rm -rf "$work"
echo "5 passed, 0 failed"
