#!/usr/bin/env bash
# scripts/apt-sources.sh makes its entries from a machine's own: a sources.list with one-line
# entries (options in brackets, comments, another vendor's suite, a deb-src beside its deb) and a
# deb822 .sources file (Architectures, a Signed-By key written out over continuation lines, the
# updates and security suites, another vendor's stanza, one with two types), read where apt's
# own configuration (APT_CONFIG) says the machine keeps them. Each is checked line for line, for
# the machine's own release as deb-src and for another release as deb.
# Usage: apt-sources.sh SCRIPT
set -euo pipefail
script=$1
fail() { echo "FAIL: $*" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/etc/sources.list.d"
cat >"$work/apt.conf" <<CONF
Dir::Etc::sourcelist "$work/etc/sources.list";
Dir::Etc::sourceparts "$work/etc/sources.list.d";
CONF
export APT_CONFIG=$work/apt.conf

cat >"$work/etc/sources.list" <<'LIST'
# the company's mirror
deb [arch=amd64,i386 signed-by=/etc/apt/keyrings/mirror.gpg] http://mirror.example/debian bookworm main contrib # a comment
deb-src [arch=amd64,i386 signed-by=/etc/apt/keyrings/mirror.gpg] http://mirror.example/debian bookworm main contrib
deb http://mirror.example/debian-security bookworm-security main
deb https://vendor.example/apt cloud-sdk-bookworm main
LIST
# The fields of the first stanza that are handed on as they stand, a key written out among them.
kept='URIs: http://cache.example:3142/debian
Components: main non-free-firmware
Architectures: amd64
Signed-By:
 -----BEGIN PGP PUBLIC KEY BLOCK-----
 .
 mQINBGPL0BUBEADmW5NdOOHwPIJlgPu6JDcKw/NZJPR8lsD3K87ZM18gzyQZJD+w
 -----END PGP PUBLIC KEY BLOCK-----'
cat >"$work/etc/sources.list.d/debian.sources" <<SOURCES
Types: deb
Suites: bookworm bookworm-updates
$kept

# another vendor's archive
Types: deb
URIs: https://vendor.example/node
Suites: nodistro
Components: main

Types: deb deb-src
URIs: http://cache.example:3142/debian-security
Suites: bookworm-security
Components: main
SOURCES
# A file apt does not read: left out.
echo "deb http://elsewhere.example/debian bookworm main" >"$work/etc/sources.list.d/old.list.save"

passed=0
check() {
    local file=$1 expected=$2
    [[ -f $file ]] || fail "no $(basename "$file") written"
    diff -u <(printf '%s\n' "$expected") "$file" >&2 || fail "$(basename "$file") is not as expected"
    passed=$((passed + 1))
}

printed=$(bash "$script" deb-src bookworm bookworm "$work/src")
[[ $printed == "$work/src/machine.list"$'\n'"$work/src/machine.sources" ]] ||
    fail "printed: $printed"
check "$work/src/machine.list" \
"deb-src [arch=amd64,i386 signed-by=/etc/apt/keyrings/mirror.gpg] http://mirror.example/debian bookworm main contrib
deb-src http://mirror.example/debian-security bookworm-security main"
check "$work/src/machine.sources" \
"Types: deb-src
Suites: bookworm bookworm-updates
$kept

Types: deb-src
Suites: bookworm-security
URIs: http://cache.example:3142/debian-security
Components: main"

bash "$script" deb bookworm trixie "$work/other" >/dev/null
check "$work/other/machine.list" \
"deb [arch=amd64,i386 signed-by=/etc/apt/keyrings/mirror.gpg] http://mirror.example/debian trixie main contrib
deb http://mirror.example/debian-security trixie-security main"
grep -q '^Suites: trixie trixie-updates$' "$work/other/machine.sources" &&
    grep -q '^Suites: trixie-security$' "$work/other/machine.sources" &&
    ! grep -q bookworm "$work/other/machine.sources" ||
    fail "the deb822 entries are not renamed for trixie: $(cat "$work/other/machine.sources")"
passed=$((passed + 1))

# A machine with no entry of its release has no mirror to give: said, and a failure.
rm "$work/etc/sources.list" "$work/etc/sources.list.d/debian.sources"
if message=$(bash "$script" deb bookworm trixie "$work/none" 2>&1); then
    fail "no entries, yet it succeeded"
fi
[[ $message == *"apt has no entry of Debian's bookworm here"* ]] || fail "it said: $message"
passed=$((passed + 1))
echo "$passed passed, 0 failed"
