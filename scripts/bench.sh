#!/usr/bin/env bash
# Installs what is missing, builds in Release and runs the benchmark; prints one table. An
# argument (sets, charts, lanes, busy) runs those cases alone. With --windows first, the Windows
# build's benchmark runs under Wine (scripts/windows.sh builds it), offscreen on an X server of
# its own as the window tests run there, without the cases that start processes or open charts.
#   scripts/bench.sh [--windows] [sets | charts | lanes | busy]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

if [[ ${1:-} == --windows ]]; then
    shift
    "$root/scripts/windows.sh"
    build="$root/build/windows"
    exec bash "$root/tests/support/on-x-server.sh" \
        env QT_QPA_FONTDIR=Z:/usr/share/fonts/truetype/liberation \
        bash "$root/cmake/under-wine.sh" --display "$build/wineprefix-bench" \
        "$build/bin/rollsack_bench.exe" "$@"
fi

"$root/scripts/setup.sh"
cmake -S "$root" -B "$root/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$root/build/release" --target rollsack_bench
"$root/build/release/bench/rollsack_bench" "$@"
