#!/usr/bin/env bash
# Builds Qt for 64-bit Windows from Debian's own source of the Qt this machine builds against
# (qt6-base, the version of qt6-base-dev here, 6.8 or later: on Debian 12, this runs in a Debian 13
# system, scripts/other-debian.sh --windows-qt), with the MinGW-w64 toolchain of the Windows build
# (cmake/mingw-w64-x86_64.cmake), and prints the folder it is installed in. It is built once per
# machine into the user's cache (~/.cache/brimlo-rollsack/qt-<version>-mingw), and again only when
# that folder is missing or the version differs. Nothing is downloaded but Debian's source package,
# through apt (its signature checked as apt checks every package), with a list of sources of this
# script's own: deb-src entries made from the machine's own deb entries of its release
# (scripts/apt-sources.sh), so the source comes from the mirror, proxy or cache the machine takes
# Debian from; the machine's own lists are not changed.
#
# Only the modules the program and its tests use are built: Core, Gui, Widgets and Test, with the
# windows, offscreen and minimal platforms and the Windows styles. Qt Charts and Qt Svg are other
# source packages (qt6-charts, qt6-svg), which not every mirror carries and this script does not
# fetch, so the Windows build has no charts.
#   scripts/windows-qt.sh [--here]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
fail() { echo "FAIL: $*" >&2; exit 1; }

version=$(dpkg-query -W -f='${Version}' qt6-base-dev 2>/dev/null) ||
    fail "qt6-base-dev is missing: run scripts/setup.sh"
# The Windows program ships a long-term Qt, 6.8 (Debian 13's); its build needs host tools of the
# same version. Debian 12 has Qt 6.4: there, scripts/other-debian.sh builds it in a Debian 13
# system.
# With --here, it only says whether it can be built here (exit status 0) or not (1).
here=0
dpkg --compare-versions "$version" ge 6.8 && here=1
[[ ${1:-} != --here ]] || exit $((!here))
((here)) || fail "Qt for Windows is built from Qt 6.8 on, here is $version: on Debian 12, run" \
    "scripts/other-debian.sh --windows-qt"
cache="${XDG_CACHE_HOME:-$HOME/.cache}/brimlo-rollsack"
prefix="$cache/qt-$version-mingw"
# What Qt is built with; the host's moc, rcc and uic serve the build, as they serve ours.
options=(-DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
    -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_xml=OFF -DFEATURE_dbus=OFF
    -DFEATURE_concurrent=OFF -DFEATURE_printsupport=OFF -DFEATURE_vulkan=OFF
    -DFEATURE_androiddeployqt=OFF
    # Nor what the program never uses, to shorten the build: JPEG and GIF images. (Without
    # Direct2D, Qt 6.4's Gui leaves out the DirectWrite font database that its windows platform
    # needs: it stays.)
    -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF
    # The graphics tablet's header is not in Debian's source; the windows platform needs OpenGL
    # to build, which MinGW-w64 has.
    -DFEATURE_tabletevent=OFF -DFEATURE_opengl=ON
    # Nor the Direct2D platform, which compiles the windows platform's sources once more (Gui
    # keeps Direct2D, for its DirectWrite fonts).
    -DFEATURE_direct2d1_1=OFF
    # Each library compiled as a few large sources, which shortens the build most: measured,
    # 74 processor-minutes for Qt 6.8 so, where Qt 6.4, which has no such build, took 90. Gui
    # and HarfBuzz, which Qt compiles source by source on Windows, are batched too
    # (cmake/QtForWindowsUnity.cmake): measured on 13 cores, the two took 2,568 processor-
    # seconds source by source and 736 batched.
    -DQT_UNITY_BUILD=ON)
unity="$root/cmake/QtForWindowsUnity.cmake"
# The cache names the version and the options it was built with.
built="$version ${options[*]} $(sha256sum <"$unity" | cut -c 1-12)"
mkdir -p "$cache"
# One run at a time builds it; another waits and takes it as built.
exec 9>"$cache/qt-mingw.lock"
flock --wait 5400 9 || fail "another run held the Windows Qt's cache for 90 minutes"
if [[ -f $prefix/.built && $(<"$prefix/.built") == "$built" ]]; then
    echo "$prefix"
    exit 0
fi

{
    echo "building Qt $version for Windows (once, into $prefix)"
    rm -rf "$cache"/qt-*-mingw "$cache/qt-mingw-work"
    work="$cache/qt-mingw-work"
    mkdir -p "$work/apt/lists/partial" "$work/source"

    # Debian's source of the same release as this machine, from where the machine takes it.
    . /etc/os-release
    "$root/scripts/apt-sources.sh" deb-src "${VERSION_CODENAME:?}" "$VERSION_CODENAME" \
        "$work/apt/sources.list.d" >/dev/null
    : >"$work/apt/sources.list"
    apt_options=(-o "Dir::Etc::SourceList=$work/apt/sources.list"
                 -o "Dir::Etc::SourceParts=$work/apt/sources.list.d"
                 -o "Dir::State::Lists=$work/apt/lists" -o "Dir::Cache=$work/apt")
    # apt's own user may not enter a root's cache; root fetches into it itself.
    [[ $(id -u) -ne 0 ]] || apt_options+=(-o "APT::Sandbox::User=root")
    apt-get -qq "${apt_options[@]}" update
    # Unpacked by dpkg-source, which applies Debian's patches: of them, on Windows, the fix of
    # the text layout's overflow (CVE-2023-32763, in Gui) matters; the others mend modules not
    # built here (network, SQL), other processors, the documentation or Debian's own packaging.
    (cd "$work/source" && apt-get -qq "${apt_options[@]}" source "qt6-base=$version" >/dev/null)
    source=$(find "$work/source" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*')

    cmake -S "$source" -B "$work/build" -G Ninja -Wno-dev \
        -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
        -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$(gcc -print-multiarch)/cmake" \
        -DCMAKE_PROJECT_QtBase_INCLUDE="$unity" "${options[@]}" >"$work/configure.log" 2>&1 ||
        { tail -n 40 "$work/configure.log"; fail "Qt for Windows did not configure"; }
    cmake --build "$work/build" >"$work/build.log" 2>&1 ||
        { grep -m 5 -A 10 'FAILED:' "$work/build.log"; fail "Qt for Windows did not build"; }
    cmake --install "$work/build" >/dev/null
    # What the program's licences tell of the Qt it ships: the source package it was built
    # from, and Debian's copyright file of that source.
    echo "qt6-base $version" >"$prefix/debian-source"
    cp "$source/debian/copyright" "$prefix/debian-copyright"
    echo "$built" >"$prefix/.built"
    rm -rf "$work"
} >&2
echo "$prefix"
