#!/usr/bin/env bash
# Installs what is missing and builds the Debian package with CPack:
# build/package/brimlo-rollsack_<version>_<arch>.deb, holding the program, its desktop and
# AppStream entries, its icons, its manual page and the copyright file.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build/package"

"$root/scripts/setup.sh"
# Debian's own build flags, with every hardening feature it knows.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DBRIMLO_BUILD_TESTS=OFF -DBRIMLO_BUILD_BENCH=OFF \
    -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
    -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)"
cmake --build "$build"
rm -f "$build"/*.deb
(cd "$build" && cpack -G DEB >/dev/null)
ls "$build"/*.deb
