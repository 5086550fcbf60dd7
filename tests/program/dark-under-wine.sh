#!/usr/bin/env bash
# The Windows program under Wine in Windows' colour schemes, as a person sees its window on an
# X server: with dark apps chosen in Windows' settings (AppsUseLightTheme 0 under the user's
# Themes\Personalize key) before it starts, the window is dark; with light apps chosen while it
# runs, as the settings change the key and announce it to every window, it turns light, and
# dark again on the way back; Esc then ends it with exit code 0.
# Usage: dark-under-wine.sh UNDER-WINE PREFIX PROGRAM SETTING-CHANGE (on an X server:
#   tests/support/on-x-server.sh; needs xdotool and python3-xlib). SETTING-CHANGE is
#   rollsack_setting_change; PREFIX is made afresh.
set -euo pipefail
under_wine=$1 prefix=$2 program=$3 setting_change=$4
here="$(dirname "${BASH_SOURCE[0]}")"
fail() { echo "FAIL: $*" >&2; exit 1; }
source "$here/../support/x-waits.sh"
source "$here/../support/wine-window.sh"
wine() { bash "$under_wine" --display "$prefix" "$@"; }

rm -rf "$prefix"
# Dark before the program starts (this also makes the prefix).
wine "$setting_change" --apps dark

trap 'kill "${pid:-}" 2>/dev/null || true; bash "$under_wine" --kill "$prefix" || true' EXIT
lightness=
looks() { # looks dark|light: whether the window looks so now
    kill -0 "$pid" 2>/dev/null || fail "the program ended"
    # Debian's Python, which has python3-xlib, whatever python3 comes first on the path.
    lightness=$(/usr/bin/python3 "$here/window-lightness.py" "$main") && [[ -n $lightness ]] ||
        return 1
    case $1 in
    dark) awk -v l="$lightness" 'BEGIN { exit !(l < 0.35) }' ;;
    light) awk -v l="$lightness" 'BEGIN { exit !(l > 0.6) }' ;;
    esac
}

wine_start "$under_wine" "$prefix" "$program"
eventually looks dark || fail "with dark apps, the window's lightness is $lightness"
echo "dark apps: the window's lightness is $lightness"
wine "$setting_change" --apps light
eventually looks light || fail "turned to light apps, the window's lightness is $lightness"
echo "turned to light apps: $lightness"
wine "$setting_change" --apps dark
eventually looks dark || fail "turned back to dark apps, the window's lightness is $lightness"
echo "turned back to dark apps: $lightness"
wine_end_by_escape
trap - EXIT
echo "the program under Wine: dark with dark apps, following each change, Esc"
