#!/usr/bin/env bash
# Runs the desktop tests of a build tree several times in a row while every core is kept busy by
# other work (stress-ng, Debian package stress-ng), and stops at the first red run. The desktop
# tests wait for the state they need, never for a fixed time: this is how to see that they hold
# on a loaded machine.
#   scripts/busy.sh [BUILD_TREE] [RUNS]      (defaults: build/release, 10)
# For a sanitizer build, give the environment its ctest run has in scripts/test.sh.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
tree="${1:-$root/build/release}"
runs="${2:-10}"
command -v stress-ng >/dev/null || { echo "stress-ng is missing (Debian package stress-ng)" >&2; exit 1; }

stress-ng --cpu "$(nproc)" --quiet &
stress=$!
trap 'kill "$stress" 2>/dev/null || true' EXIT

desktop="xcb|program_|a11y|desktop_entry|metainfo"
for run in $(seq "$runs"); do
    start=$(date +%s)
    if ! ctest --test-dir "$tree" -R "$desktop" --output-on-failure -j "$(nproc)" >"$tree/busy-$run.log" 2>&1; then
        tail -n 40 "$tree/busy-$run.log"
        echo "run $run of $runs: red (log: $tree/busy-$run.log)"
        exit 1
    fi
    echo "run $run of $runs: green, all $(sed -n 's/.*tests failed out of //p' "$tree/busy-$run.log") tests," \
        "$(($(date +%s) - start)) s"
done
