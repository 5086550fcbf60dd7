#!/usr/bin/env bash
# Runs a Windows program under Wine: under-wine.sh [--display] PREFIX PROGRAM [ARGUMENT...]. The
# prefix is the build's own, made on first use (wineboot, some seconds). Wine run by root passes
# every access check of Windows, a read-only file's included, so as root the program runs as the
# user nobody, in a prefix of nobody's. Nothing sounds, and nothing is shown but, with --display,
# on the X server that DISPLAY names (one open to local clients, as Xvfb's is).
#   under-wine.sh --wait PREFIX    waits until every program in the prefix has ended
#   under-wine.sh --kill PREFIX    ends every program in the prefix
set -euo pipefail
display=
server=
case ${1:-} in
--display) display=${DISPLAY:?--display needs DISPLAY} ;;
--wait) server=-w ;;
--kill) server=-k ;;
esac
[[ -z $display && -z $server ]] || shift
prefix="$1"
shift || true

wine=/usr/lib/wine/wine64
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winealsa.drv,winepulse.drv="
# Wine keeps the host's Qt settings (QT_*) from Windows programs: those given here are handed on
# as Wine takes them (WINEQT_*). Qt's messages and QTest's report go to the terminal, not to a
# debugger, which Wine has none of.
export QT_FORCE_STDERR_LOGGING=1
for name in $(compgen -e | grep '^QT_'); do
    export "WINE$name=${!name}"
done
unset DISPLAY WAYLAND_DISPLAY

as_user=()
if [[ $(id -u) -eq 0 ]]; then
    mkdir -p "$prefix"
    chown 65534:65534 "$prefix"
    as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups env HOME="$prefix")
fi
if [[ -n $server ]]; then
    [[ -f "$prefix/system.reg" ]] || exit 0
    exec "${as_user[@]}" /usr/lib/wine/wineserver64 "$server"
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
