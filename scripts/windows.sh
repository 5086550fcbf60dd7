#!/usr/bin/env bash
# Installs what is missing and builds the program for 64-bit Windows with MinGW-w64, against Qt
# for Windows built from Debian's source (scripts/windows-qt.sh: once per machine, into the
# user's cache). build/windows/bin then holds brimlo-rollsack.exe with what it needs beside it,
# and the tests, which CTest runs under Wine (ctest --test-dir build/windows). With --installer,
# it also makes the installer: build/windows/brimlo-rollsack-<version>-windows-x64.exe (NSIS).
# On Debian 12 it builds in a Debian 13 system (scripts/other-debian.sh --windows), which copies
# bin/ and the installer out; the tests run there (scripts/test.sh).
#   scripts/windows.sh [--installer]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build/windows"

"$root/scripts/setup.sh"
# The program ships Qt 6.8, which is built with the host tools of the same version: where this
# machine's Qt is older (Debian 12), the program is built in a Debian 13 system and copied here.
"$root/scripts/windows-qt.sh" --here || exec "$root/scripts/other-debian.sh" --windows "$@"
qt=$("$root/scripts/windows-qt.sh")
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" -DCMAKE_PREFIX_PATH="$qt" \
    -DQT_HOST_PATH=/usr -DBRIMLO_BUILD_UI=ON -DBRIMLO_CHARTS=OFF \
    -DBRIMLO_WARNINGS_AS_ERRORS=ON
cmake --build "$build"
if [[ ${1:-} == --installer ]]; then
    rm -f "$build"/brimlo-rollsack-*-windows-x64.exe
    (cd "$build" && cpack -G NSIS >/dev/null)
    ls "$build"/brimlo-rollsack-*-windows-x64.exe
fi
