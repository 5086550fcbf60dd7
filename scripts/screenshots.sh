#!/usr/bin/env bash
# Retakes the README's screenshots under Xvfb: the window after a roll, its charts, in German and
# French, at a scale of 2, and in a dark palette (the platform's KDE colour scheme, read from a
# kdeglobals file of our own); then the Windows program under Wine, light and dark.
# Needs, beyond both builds (scripts/run.sh, scripts/windows.sh): xvfb xauth xdotool imagemagick.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
program="$root/build/release/app/brimlo-rollsack"
[[ -x $program ]] || { echo "Build first: scripts/run.sh" >&2; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# One shot: turn Log To File off, ask for 40 sets, roll, select the fifth die.
# $1 output, $2 scale, $3 screen size.
shoot() {
    local out=$1 scale=$2 screen=$3
    cat >"$work/drive.sh" <<DRIVE
#!/usr/bin/env bash
at() { python3 -c "print(round(\$1 * $scale), round(\$2 * $scale))"; }
"$program" & pid=\$!
sleep 2
xdotool mousemove \$(at 274 224) click 1; sleep 0.3
xdotool mousemove \$(at 270 146) click 1 key ctrl+a type 40
xdotool mousemove \$(at 760 156) click 1; sleep 0.5
xdotool mousemove \$(at 300 300) click 1; sleep 0.3
xdotool key Down Down; sleep 0.5
import -window root "$work/screen.png"
kill \$pid
DRIVE
    chmod +x "$work/drive.sh"
    QT_SCALE_FACTOR=$scale xvfb-run -a -s "-screen 0 ${screen}x24" "$work/drive.sh"
    # The window's client area stands at 242,128 and measures 582 by 342, times the scale.
    convert "$work/screen.png" -crop "$(python3 -c "s=$scale; print(f'{round(582*s)}x{round(342*s)}+{round(242*s)}+{round(128*s)}')")" "$out"
}

# Both charts after 10,000 sets of 4d6 dropping the lowest, each opened from its list's context
# menu; then the screen with both open, beside the form (its frame from 242,128; the set chart
# ends at 2104,768).
cat >"$work/charts.sh" <<DRIVE
#!/usr/bin/env bash
"$program" & pid=\$!
sleep 2
xdotool mousemove 274 224 click 1; sleep 0.3
xdotool mousemove 270 146 click 1 key ctrl+a type 10000
xdotool mousemove 380 146 click 1 key ctrl+a type 4
xdotool mousemove 276 200 click 1; sleep 0.3
xdotool mousemove 760 156 click 1; sleep 1
for at in "500 300 $root/docs/chart-faces.png Frequency" "700 300 $root/docs/chart-set-totals.png sets"; do
    set -- \$at
    xdotool mousemove \$1 \$2 click 3; sleep 0.5
    xdotool key Down Down Down Return; sleep 1.5
    chart=\$(xdotool search --onlyvisible --name "\$4 — Chart" | head -n 1)
    import -window "\$chart" "\$3"
done
import -window root -crop 1862x640+242+128 "$work/beside.png"
kill \$pid
DRIVE
chmod +x "$work/charts.sh"
xvfb-run -a -s "-screen 0 2200x800x24" "$work/charts.sh"
convert "$work/beside.png" -resize 50% "$root/docs/charts-beside-the-form.png"

shoot "$root/docs/window-after-roll.png" 1 900x600
LC_ALL= LANGUAGE= LANG=de_DE.UTF-8 shoot "$root/docs/window-de.png" 1 900x600
LC_ALL= LANGUAGE= LANG=fr_FR.UTF-8 shoot "$root/docs/window-fr.png" 1 900x600
shoot "$root/docs/window-scale-2x.png" 2 1800x1200

mkdir -p "$work/config"
cat >"$work/config/kdeglobals" <<'COLOURS'
[Colors:Button]
BackgroundNormal=49,54,59
ForegroundNormal=239,240,241
[Colors:Selection]
BackgroundNormal=61,174,233
ForegroundNormal=252,252,252
[Colors:Tooltip]
BackgroundNormal=49,54,59
ForegroundNormal=239,240,241
[Colors:View]
BackgroundNormal=35,38,41
ForegroundNormal=239,240,241
ForegroundInactive=161,169,177
[Colors:Window]
BackgroundNormal=49,54,59
ForegroundNormal=239,240,241
ForegroundInactive=161,169,177
COLOURS
XDG_CONFIG_HOME="$work/config" XDG_CURRENT_DESKTOP=KDE KDE_SESSION_VERSION=5 \
    shoot "$root/docs/window-dark.png" 1 900x600

# The Windows program under Wine (scripts/windows.sh builds it), in Windows' light and dark apps
# schemes as its settings set them; Wine draws no frame where no window manager runs.
windows="$root/build/windows/bin"
[[ -x $windows/brimlo-rollsack.exe ]] || { echo "Build it first: scripts/windows.sh" >&2; exit 1; }
prefix="$root/build/windows/wineprefix-screenshots"
rm -rf "$prefix" # made afresh, so that nothing of an earlier run is found in it
for scheme in light dark; do
    cat >"$work/wine.sh" <<DRIVE
#!/usr/bin/env bash
set -e
wine() { bash "$root/cmake/under-wine.sh" --display "$prefix" "\$@"; }
wine "$windows/rollsack_setting_change.exe" --apps $scheme
wine "$windows/brimlo-rollsack.exe" & pid=\$!
sleep 8
window=\$(xdotool search --onlyvisible --name '^Brimlo Rollsack\$' | head -n 1)
[[ -n \$window ]] || { echo "the program showed no window" >&2; exit 1; }
at() { xdotool mousemove --window "\$window" "\$@"; }
at 30 96 click 1; sleep 0.5
at 26 26 click 1 key ctrl+a type 40
at 510 28 click 1; sleep 1
at 58 160 click 1; sleep 0.5
xdotool key Down Down; sleep 1
import -window "\$window" "$root/docs/windows-$scheme.png"
bash "$root/cmake/under-wine.sh" --kill "$prefix"
DRIVE
    chmod +x "$work/wine.sh"
    # An X server open to local clients: Wine runs the program as another user when run by root.
    ROLLSACK_X_SCREEN=900x600x24 bash "$root/tests/support/on-x-server.sh" "$work/wine.sh"
done
