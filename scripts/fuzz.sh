#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer and UndefinedBehaviorSanitizer on)
# and runs each for a bounded time from the committed corpus; any finding fails the run and is
# kept in build/fuzz/findings. FUZZ_SECONDS sets the time per target (30 by default).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${FUZZ_SECONDS:-30}"
build="$root/build/fuzz"

"$root/scripts/setup.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ -DBRIMLO_BUILD_FUZZ=ON -DBRIMLO_SANITIZE=address,undefined \
    -DBRIMLO_BUILD_UI=OFF -DBRIMLO_BUILD_TESTS=OFF -DBRIMLO_BUILD_BENCH=OFF \
    -DBRIMLO_WARNINGS_AS_ERRORS=ON
cmake --build "$build"

mkdir -p "$build/findings"
for target in field_conversion roll_request; do
    # New inputs go to a scratch folder; the committed corpus is only read.
    scratch="$build/corpus/$target"
    rm -rf "$scratch"
    mkdir -p "$scratch"
    echo "== rollsack_fuzz_$target for ${seconds} s"
    "$build/tests/fuzz/rollsack_fuzz_$target" -max_total_time="$seconds" -timeout=10 -seed=1 \
        -print_final_stats=1 -artifact_prefix="$build/findings/$target-" \
        "$scratch" "$root/tests/fuzz/corpus/$target" 2>"$build/$target.log" ||
        { tail -n 40 "$build/$target.log"; exit 1; }
    grep -E "^stat::(number_of_executed_units|new_units_added)" "$build/$target.log"
    grep -E "DONE" "$build/$target.log" | tail -n 1
done
