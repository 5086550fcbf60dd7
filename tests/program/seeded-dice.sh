#!/usr/bin/env bash
# The built program's seed, through its window on an X server: a logged roll of one die a set
# rolls the generator's dice from the state --seed=N names, with the default the same as
# --seed=0; the desktop entry's Roll Fresh Dice action (--seed=random) prints a fresh state, two
# starts differ, and each replays die for die with the seed it printed.
# Usage: seeded-dice.sh PROGRAM DESKTOP-ENTRY (on an X server: tests/support/on-x-server.sh; needs xdotool).
set -euo pipefail
PROGRAM=$1
source "$(dirname "${BASH_SOURCE[0]}")/long-roll.sh"
# The options of the action's command, after the program's name.
fresh=$(sed -n '/^\[Desktop Action fresh-dice\]/,/^\[/s/^Exec=brimlo-rollsack //p' "$2")
[[ $fresh == --seed=random ]] || fail "the action Roll Fresh Dice runs '$fresh'"
sets=20
passed=0

# The first $sets d6 of the generator from state $1, one a line: each draw moves the state on
# (x -> 134775813 x + 1 modulo 2^32), then the die is 1 + the high half of state x 6.
generator_dice() {
    local seed=$1
    for ((set = 0; set < sets; set++)); do
        seed=$(((seed * 134775813 + 1) & 0xFFFFFFFF))
        echo $(((seed * 6 >> 32) + 1))
    done
}

# Rolls $sets sets of one die in a start with the options given; prints the dice logged, one a
# line, and keeps what the program printed in $printed (read in the caller's shell).
printed=$(mktemp)
trap 'rm -f "$printed"' EXIT
logged_dice() {
    start_program "$@"
    roll_logged "$sets" 1
    for _ in $(seq $((200 * scale))); do
        (($(wc -l <"$log") == sets)) && break
        sleep 0.05
    done
    (($(wc -l <"$log") == sets)) || fail "$*: $(wc -l <"$log") of $sets sets logged"
    end_program
    cp "$work/out" "$printed"
    tr -d '\r' <"$log" | sed 's/.*=//'
    rm -rf "$work"
}

for state in 0 1234567 4294967295; do
    [[ $(logged_dice --seed="$state") == "$(generator_dice "$state")" ]] ||
        fail "--seed=$state: not the generator's dice from state $state"
    passed=$((passed + 1))
done
[[ $(logged_dice) == "$(generator_dice 0)" ]] || fail "no option: not the dice of state 0"
[[ $(logged_dice --seed='$FFFFFFFF') == "$(generator_dice 4294967295)" ]] ||
    fail "--seed=\$FFFFFFFF: not state 4294967295"
passed=$((passed + 2))

declare -a seeds dice
for start in 0 1; do
    dice[start]=$(logged_dice "$fresh")
    [[ $(cat "$printed") =~ ^Seed:\ ([0-9]+)$ ]] || fail "$fresh printed: $(cat "$printed")"
    seeds[start]=${BASH_REMATCH[1]}
    [[ ${dice[start]} == "$(generator_dice "${seeds[start]}")" ]] ||
        fail "$fresh: not the dice of the state it printed, ${seeds[start]}"
    [[ $(logged_dice --seed="${seeds[start]}") == "${dice[start]}" ]] ||
        fail "--seed=${seeds[start]} does not replay the fresh start's dice"
    [[ ! -s $printed ]] || fail "--seed=${seeds[start]} printed: $(cat "$printed")"
    passed=$((passed + 3))
done
[[ ${seeds[0]} != "${seeds[1]}" && ${dice[0]} != "${dice[1]}" ]] ||
    fail "two fresh starts rolled alike (seeds ${seeds[0]} and ${seeds[1]})"
passed=$((passed + 1))
echo "fresh starts at ${seeds[0]} and ${seeds[1]}, each replayed die for die"
echo "$passed passed, 0 failed"
