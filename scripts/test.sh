#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: once in Release, once more with
# AddressSanitizer and UndefinedBehaviorSanitizer, the engine and window tests once more with
# ThreadSanitizer, then the fuzz targets for a bounded time, the Debian package, and the whole
# program built for Windows with its tests and its installer under Wine. First of
# all, every tracked C++ file must be in format; every build treats a warning of the project's own
# code as an error. The desktop tests (Xvfb, the accessibility bus, Orca, the desktop's checkers)
# are turned on, so a tool they need that is missing fails the run by name. Beside all that, the
# same in the other supported Debian release (scripts/other-debian.sh), where it runs with
# --release: the format check, the Release build and its tests, and the package. The Windows
# program ships Qt 6.8, built with Debian 13's tools: on Debian 12 it is built and tested in the
# Debian 13 system, where this runs with --windows.
#
# Two jobs run beside the host's steps, each in a session of its own: Qt for Windows, which only
# the last step needs, from the start and at the lowest priority, so that it takes the processor
# time the tests leave idle and never slows a test down; and, once the package is built, the
# other release's tests (with that package tried there), at the run's own priority. Both are
# made once per machine, Qt for Windows and the other release's system; where the cache has them
# they take a minute. Each step says how long it took, and a job in the background how long it
# ran, so that a slow step can be told apart.
#   scripts/test.sh [--release | --windows]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="$(nproc)"
only=
case ${1:-} in
"") ;;
--release | --windows) only=${1#--} ;;
*) echo "usage: scripts/test.sh [--release | --windows]" >&2 && exit 2 ;;
esac
logs="$root/build/logs"

took() { # took START: the time since START (in $SECONDS), as minutes and seconds
    local seconds=$((SECONDS - $1))
    printf '%dm%02ds' $((seconds / 60)) $((seconds % 60))
}

step() { # step TITLE COMMAND...: one step of the run, and how long it took
    local title=$1 start=$SECONDS
    shift
    echo "== $title"
    "$@"
    echo "== $title: done in $(took "$start")"
}

declare -A titles=() pids=()
beside() { # beside NAME TITLE COMMAND...: starts COMMAND in the background, logged as NAME
    local name=$1
    titles[$name]=$2
    shift 2
    mkdir -p "$logs"
    rm -f "$logs/$name.seconds"
    # A session of its own, so that it is stopped whole should the run end before it does, and
    # so that it can lower its own priority (scripts/lowest-priority.sh). It notes how long it
    # ran.
    setsid bash -c '"${@:2}" && status=0 || status=$?
        echo "$SECONDS" >"$1"
        exit "$status"' beside "$logs/$name.seconds" "$@" >"$logs/$name.log" 2>&1 </dev/null &
    pids[$name]=$!
}
await() { # await NAME [--log]: waits for what beside NAME started, and fails with its log if it
    # failed; with --log, the whole log is shown whatever the outcome
    local name=$1 whole=${2:-}
    local status=0
    wait "${pids[$name]}" || status=$?
    unset "pids[$name]"
    if [[ -n $whole ]]; then
        cat "$logs/$name.log"
    elif ((status)); then
        tail -n 40 "$logs/$name.log" >&2
    fi
    if ((status)); then
        echo "FAIL: ${titles[$name]}, in the background, failed (its log: $logs/$name.log)" >&2
        return 1
    fi
    local seconds
    seconds=$(<"$logs/$name.seconds")
    echo "== ${titles[$name]}, in the background: done in $(took $((SECONDS - seconds)))"
}
stop_beside() {
    local pid
    for pid in "${pids[@]}"; do kill -- "-$pid" 2>/dev/null || true; done
}
trap stop_beside EXIT

format() {
    git -C "$root" ls-files -z '*.cpp' '*.h' |
        (cd "$root" && xargs -0 clang-format --dry-run -Werror)
    echo "every tracked C++ file is in format"
}

release_tests() {
    cmake -S "$root" -B "$root/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DBRIMLO_DESKTOP_TESTS=ON -DBRIMLO_WARNINGS_AS_ERRORS=ON
    cmake --build "$root/build/release"
    ctest --test-dir "$root/build/release" --output-on-failure -j "$jobs"
}

package() {
    deb=$("$root/scripts/package.sh" | tail -n 1)
    bash "$root/tests/package/check-package.sh" "$deb"
}

step "Setup (what is missing, from Debian's packages)" "$root/scripts/setup.sh"
if [[ -z $only ]]; then
    if "$root/scripts/windows-qt.sh" --here; then
        windows_here=1
        beside windows-qt "Qt for Windows" "$root/scripts/lowest-priority.sh" \
            "$root/scripts/windows-qt.sh"
    else
        # Debian 12: Qt for Windows is built in the Debian 13 system. The system comes first, at
        # the run's own priority, since the other release's tests need it too; then Qt, at the
        # lowest.
        windows_here=0
        beside windows-qt "The Debian 13 system, and Qt for Windows in it" bash -c \
            '"$1/scripts/other-debian.sh" --system &&
                exec "$1/scripts/lowest-priority.sh" "$1/scripts/other-debian.sh" --windows-qt' \
            windows-qt "$root"
    fi
fi

# The run's builds share a compiler cache in the user's cache, one for each release (a chroot of
# the other release has its own compilers), so that a run compiles only what changed since the
# last, in whichever clone: paths under the clone are hashed as relative ones, and the build
# folder not at all. Qt for Windows, cached whole, is started before it.
CCACHE_DIR="${XDG_CACHE_HOME:-$HOME/.cache}/brimlo-rollsack/ccache-$(
    . /etc/os-release && echo "$VERSION_CODENAME")"
export CCACHE_DIR CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=true
export CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache

windows_tests() {
    # In fresh Wine prefixes every run, so that nothing of an earlier run is found in drive C.
    rm -rf "$root/build/windows/wineprefix"*
    installer=$("$root/scripts/windows.sh" --installer | tail -n 1)
    ctest --test-dir "$root/build/windows" --output-on-failure -j "$jobs"
    bash "$root/tests/support/on-x-server.sh" bash "$root/tests/package/check-installer.sh" \
        "$installer" "$root/build/windows/wineprefix-installer"
}
windows_title="Windows build (MinGW-w64, Qt for Windows from Debian's source), tested under Wine"
if [[ $only == windows ]]; then
    step "$windows_title" windows_tests
    exit 0
fi

step "Format (clang-format, as .clang-format says)" format
step "Release build and tests" release_tests
step "Debian package" package
[[ $only != release ]] || exit 0
beside other-release "The other Debian release" "$root/scripts/other-debian.sh" "$deb"

# The sanitizer builds keep the line tables their reports need and no more of the debugging
# information (-g1), which halves what the compiler writes; AddressSanitizer's at -O1 as well,
# since at -O2 its instrumented sources took twice as long to compile as its tests then took to
# run (measured: 891 processor-seconds to build, 422 to test, against 467 and 471 at -O1 -g1).
# ThreadSanitizer's tests run longer at -O1, by more than its compiler saves (1,225 processor-
# seconds of tests against 923 at -O2, for 165 saved in compiling): it stays at -O2.
sanitizer_flags() { # sanitizer_flags OPTIMIZATION: the build type's flags, at that optimization
    echo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=$1 -g1 -DNDEBUG"
}

sanitizer_tests() {
    cmake -S "$root" -B "$root/build/sanitize" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        "$(sanitizer_flags -O1)" \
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
}

# The desktop tests drive the built program from outside; the threads are the engine's.
thread_tests() {
    cmake -S "$root" -B "$root/build/thread" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        "$(sanitizer_flags -O2)" \
        -DBRIMLO_SANITIZE=thread -DBRIMLO_BUILD_BENCH=OFF -DBRIMLO_DESKTOP_TESTS=OFF \
        -DBRIMLO_WARNINGS_AS_ERRORS=ON
    cmake --build "$root/build/thread"
    TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$root/tests/tsan.supp" \
        ctest --test-dir "$root/build/thread" --output-on-failure -j "$jobs"
}

# Last, what ran beside the host's steps: the other release's tests, then what needs Qt for
# Windows, on Debian 12 in the Debian 13 system.
windows_step() {
    await windows-qt
    if ((windows_here)); then
        windows_tests
    else
        "$root/scripts/other-debian.sh" --windows-tests
    fi
}

step "Sanitizer build and tests (address, undefined)" sanitizer_tests
step "ThreadSanitizer build and tests (the engine, the lists, the window offscreen)" thread_tests
step "Fuzzing (about a minute)" "$root/scripts/fuzz.sh"
step "The other Debian release (the format check, the Release build and tests, the package)" \
    await other-release --log
step "$windows_title$( ((windows_here)) || echo ", in Debian 13")" windows_step
