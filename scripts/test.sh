#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: once in Release, once more with
# AddressSanitizer and UndefinedBehaviorSanitizer, the engine and window tests once more with
# ThreadSanitizer, the whole program built for Windows with its tests and its installer under
# Wine, then the fuzz targets for a bounded time, then the Debian package. First of
# all, every tracked C++ file must be in format; every build treats a warning of the project's own
# code as an error. The desktop tests (Xvfb, the accessibility bus, Orca, the desktop's checkers)
# are turned on, so a tool they need that is missing fails the run by name. Last, the same in the
# other supported Debian release (scripts/other-debian.sh), where it runs with --release: the
# format check, the Release build and its tests, and the package.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="$(nproc)"
release_only=0
[[ ${1:-} == --release ]] && release_only=1

package() {
    echo "== Debian package"
    deb=$("$root/scripts/package.sh" | tail -n 1)
    bash "$root/tests/package/check-package.sh" "$deb"
}

"$root/scripts/setup.sh"

echo "== Format (clang-format, as .clang-format says)"
git -C "$root" ls-files -z '*.cpp' '*.h' | (cd "$root" && xargs -0 clang-format --dry-run -Werror)
echo "every tracked C++ file is in format"

echo "== Release build and tests"
cmake -S "$root" -B "$root/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DBRIMLO_DESKTOP_TESTS=ON -DBRIMLO_WARNINGS_AS_ERRORS=ON
cmake --build "$root/build/release"
ctest --test-dir "$root/build/release" --output-on-failure -j "$jobs"

if ((release_only)); then
    package
    exit 0
fi

echo "== Sanitizer build and tests (address, undefined)"
cmake -S "$root" -B "$root/build/sanitize" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DBRIMLO_SANITIZE=address,undefined -DBRIMLO_BUILD_BENCH=OFF -DBRIMLO_DESKTOP_TESTS=ON \
    -DBRIMLO_WARNINGS_AS_ERRORS=ON
cmake --build "$root/build/sanitize"
# Qt 6.8 on an X server asks the desktop portal for its settings as it starts and, where no
# portal answers (none runs on a test's own session bus), leaves the question and its watcher
# unfreed at exit, which LeakSanitizer reports; without the portal it does not ask.
ASAN_OPTIONS="detect_leaks=1:abort_on_error=1" \
UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0" \
QT_NO_XDG_DESKTOP_PORTAL=1 \
    ctest --test-dir "$root/build/sanitize" --output-on-failure -j "$jobs"

echo "== ThreadSanitizer build and tests (the engine, the lists, the window offscreen)"
# The desktop tests drive the built program from outside; the threads are the engine's.
cmake -S "$root" -B "$root/build/thread" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DBRIMLO_SANITIZE=thread -DBRIMLO_BUILD_BENCH=OFF -DBRIMLO_DESKTOP_TESTS=OFF \
    -DBRIMLO_WARNINGS_AS_ERRORS=ON
cmake --build "$root/build/thread"
TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$root/tests/tsan.supp" \
    ctest --test-dir "$root/build/thread" --output-on-failure -j "$jobs"

echo "== Windows build (MinGW-w64, Qt for Windows from Debian's source), tested under Wine"
# In fresh Wine prefixes every run, so that nothing of an earlier run is found in drive C.
rm -rf "$root/build/windows/wineprefix"*
installer=$("$root/scripts/windows.sh" --installer | tail -n 1)
ctest --test-dir "$root/build/windows" --output-on-failure -j "$jobs"
bash "$root/tests/support/on-x-server.sh" bash "$root/tests/package/check-installer.sh" \
    "$installer" "$root/build/windows/wineprefix-installer"

echo "== Fuzzing (about a minute)"
"$root/scripts/fuzz.sh"

package

"$root/scripts/other-debian.sh" "$deb"
