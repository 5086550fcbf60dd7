#!/usr/bin/env bash
# Installs what is missing, builds the program alone in Release and starts it. It is a desktop
# program: it needs a graphical session (an X server or a Wayland compositor).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

"$root/scripts/setup.sh"
# Started through sudo, only the set-up runs as root: the build tree stays the user's.
if [[ $(id -u) -eq 0 && -n ${SUDO_USER:-} && $SUDO_USER != root ]]; then
    exec sudo -u "$SUDO_USER" --preserve-env=DISPLAY,WAYLAND_DISPLAY,XAUTHORITY,XDG_RUNTIME_DIR \
        -- "$0" "$@"
fi
cmake -S "$root" -B "$root/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$root/build/release" --target rollsack_app
if [[ -z ${DISPLAY:-}${WAYLAND_DISPLAY:-}${QT_QPA_PLATFORM:-} ]]; then
    echo "Built: $root/build/release/app/brimlo-rollsack" >&2
    echo "Brimlo Rollsack opens a window, and this session has no display (neither DISPLAY nor" >&2
    echo "WAYLAND_DISPLAY is set): start it from a desktop session." >&2
    exit 1
fi
exec "$root/build/release/app/brimlo-rollsack" "$@"
