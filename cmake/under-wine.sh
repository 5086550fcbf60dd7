#!/usr/bin/env bash
# Runs a Windows program under Wine: under-wine.sh [--display] PREFIX PROGRAM [ARGUMENT...]. The
# prefix is the build's own, made on first use (wineboot, some seconds). Wine run by root passes
# every access check of Windows, a read-only file's included, so as root the program runs as the
# user nobody, in a prefix of nobody's. Nothing sounds, and nothing is shown but, with --display,
# on the X server that DISPLAY names (one open to local clients, as Xvfb's is).
set -euo pipefail
display=
if [[ ${1:-} == --display ]]; then
    display=${DISPLAY:?--display needs DISPLAY}
    shift
fi
prefix="$1"
shift

wine=/usr/lib/wine/wine64
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winealsa.drv,winepulse.drv="
unset DISPLAY WAYLAND_DISPLAY

as_user=()
if [[ $(id -u) -eq 0 ]]; then
    mkdir -p "$prefix"
    chown 65534:65534 "$prefix"
    as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups env HOME="$prefix")
fi
# Made by one run; another, side by side, waits for it.
exec 9>"$prefix.lock"
flock 9
if [[ ! -f "$prefix/system.reg" ]]; then
    "${as_user[@]}" "$wine" wineboot --init >/dev/null 2>&1
    "${as_user[@]}" /usr/lib/wine/wineserver64 --wait
fi
exec 9>&-
[[ -z $display ]] || export DISPLAY="$display"
exec "${as_user[@]}" "$wine" "$@"
