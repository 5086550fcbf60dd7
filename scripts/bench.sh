#!/usr/bin/env bash
# Installs what is missing, builds in Release and runs the benchmark; prints one table. An
# argument (sets, charts, lanes, busy) runs those cases alone. With --windows first, the Windows
# build's benchmark runs under Wine (scripts/windows.sh builds it), offscreen on an X server of
# its own as the window tests run there, without the cases that start processes or open charts.
# "outside" times a fresh program's first roll of each first request from outside it, as a
# person clicks, on an X server of its own (bench/first-click.py).
#   scripts/bench.sh [--windows] [sets | charts | lanes | busy]
#   scripts/bench.sh outside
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
if [[ ${1:-} == outside ]]; then
    cmake --build "$root/build/release" --target rollsack_app
    # The first requests of the benchmark's first-roll cases: sets, dice (of six sides).
    for request in "10000 1000" "4 500000000" "100000000 1"; do
        echo -n "first roll, fresh program, from outside, $request d6 (ms): "
        bash "$root/tests/support/on-x-server.sh" /usr/bin/python3 "$root/bench/first-click.py" \
            "$root/build/release/app/brimlo-rollsack" $request
    done | sed 'N;s/\n/; /'
    exit 0
fi
cmake --build "$root/build/release" --target rollsack_bench
"$root/build/release/bench/rollsack_bench" "$@"
