#!/usr/bin/env bash
# Runs a Windows program under Wine: under-wine.sh PREFIX PROGRAM [ARGUMENT...]. The prefix is
# the build's own, made on first use (wineboot, some seconds). Wine run by root passes every
# access check of Windows, a read-only file's included, so as root the program runs as the user
# nobody, in a prefix of nobody's. Nothing is shown and nothing sounds: no display, no sound.
set -euo pipefail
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
if [[ ! -f "$prefix/system.reg" ]]; then
    "${as_user[@]}" "$wine" wineboot --init >/dev/null 2>&1
    "${as_user[@]}" /usr/lib/wine/wineserver64 --wait
fi
exec "${as_user[@]}" "$wine" "$@"
