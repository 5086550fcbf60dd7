#!/usr/bin/env bash
# Installs what is missing, builds in Release and runs the benchmark; prints one table. An
# argument (sets, charts, lanes) runs those cases alone.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

"$root/scripts/setup.sh"
cmake -S "$root" -B "$root/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$root/build/release" --target rollsack_bench
"$root/build/release/bench/rollsack_bench" "$@"
