#!/usr/bin/env bash
# Checks that the vector paths of a Windows build are sound: MinGW-w64's GCC aligns the stack to
# 16 bytes only, so no instruction that needs its memory aligned may touch a 32- or 64-byte
# vector there (the aligned moves, which the build has the assembler write as unaligned ones, and
# the non-temporal moves, which have no unaligned form). Fails too where the programs hold no
# instruction on such a vector at all, since then the paths are missing.
#   tests/objects/aligned-moves.sh OBJDUMP PROGRAM...
set -euo pipefail
objdump=$1
shift
fail() { echo "FAIL: $*" >&2; exit 1; }

for program in "$@"; do
    code=$("$objdump" --no-show-raw-insn -d "$program") || fail "$objdump could not read $program"
    wide=$(grep -cE '%[yz]mm' <<<"$code" || true)
    ((wide > 0)) || fail "$(basename "$program") has no instruction on a 32- or 64-byte vector"
    aligned=$(grep -E $'\t(v?movap[sd]|v?movdqa(32|64)?|v?movnt[a-z]*)[ \t].*%[yz]mm' <<<"$code" |
        grep -F '(' || true)
    [[ -z $aligned ]] || fail "$(basename "$program") needs 32- or 64-byte alignment in memory:
$(head -n 10 <<<"$aligned")"
    echo "$(basename "$program"): $wide instructions on 32- and 64-byte vectors, none needing" \
        "their memory aligned"
done
