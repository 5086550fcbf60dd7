#!/usr/bin/env bash
# Installs what the build and the tests need from Debian's packages, when it is missing.
# As root it runs apt-get; otherwise it prints the apt-get line to run and stops.
# With --list it prints the packages, one line, and installs nothing.
set -euo pipefail

packages=(
    cmake ninja-build g++ clang-format ccache
    qt6-base-dev qt6-base-dev-tools libgl-dev
    qt6-charts-dev libqt6opengl6-dev qt6-svg-dev libboost-math-dev
    qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
    libgtest-dev googletest
    g++-mingw-w64-x86-64-posix wine64 nsis
    clang libclang-rt-dev
    fonts-liberation
    xvfb xauth xdotool xclip python3-xlib openbox
    dbus at-spi2-core python3-pyatspi orca
    desktop-file-utils appstream lintian dpkg-dev file
    mmdebstrap
    stress-ng # the benchmark's busy machine, scripts/busy.sh
)

if [[ ${1:-} == --list ]]; then
    echo "${packages[*]}"
    exit 0
fi

# Installed, or provided by a package that is (Debian 13's qt6-base-dev holds the OpenGL module).
provided=$(dpkg-query -W -f='${db:Status-Abbrev} ${Provides}\n' | sed -n 's/^ii *//p' | tr ',' '\n' |
    sed -e 's/^ *//' -e 's/ .*//')
installed() {
    dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed" ||
        grep -qxF "$1" <<<"$provided"
}
missing=()
for package in "${packages[@]}"; do
    installed "$package" || missing+=("$package")
done

if ((${#missing[@]} == 0)); then
    exit 0
fi

if [[ $(id -u) -ne 0 ]]; then
    echo "Missing packages. Install them with:" >&2
    echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
    exit 1
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
