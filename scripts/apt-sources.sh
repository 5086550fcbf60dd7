#!/usr/bin/env bash
# Writes apt entries for Debian's release RELEASE made from this machine's own: its entries of
# its own release MACHINE-RELEASE (the suites MACHINE-RELEASE and MACHINE-RELEASE-*, such as
# -updates and -security), with their mirrors and options (signed-by, architectures and the
# rest) as they stand, of type TYPE (deb or deb-src), their suites renamed for RELEASE. So a
# machine that takes Debian from a mirror, a proxy or a caching server of its own takes the
# other release and the sources from there too. The machine's entries are where apt reads them
# (Dir::Etc::sourcelist and sourceparts: sources.list lines and deb822 .sources files); entries
# of other suites (other vendors' archives) are left out.
# Writes OUT-DIR/machine.list (the one-line entries) and OUT-DIR/machine.sources (the deb822
# ones), each only where there are such entries, and prints the path of each written; fails
# where the machine has no entry of its release.
#   scripts/apt-sources.sh TYPE MACHINE-RELEASE RELEASE OUT-DIR
set -euo pipefail
fail() { echo "FAIL: $*" >&2; exit 1; }
(($# == 4)) || fail "usage: apt-sources.sh deb|deb-src MACHINE-RELEASE RELEASE OUT-DIR"
type=$1 machine=$2 release=$3 out=$4
[[ $type == deb || $type == deb-src ]] || fail "the type is deb or deb-src, not $type"

eval "$(apt-config shell list Dir::Etc::sourcelist/f parts Dir::Etc::sourceparts/d)"
one_line=()
deb822=()
[[ -f ${list:-} ]] && one_line+=("$list")
if [[ -d ${parts:-} ]]; then
    for file in "$parts"/*.list; do [[ -f $file ]] && one_line+=("$file"); done
    for file in "$parts"/*.sources; do [[ -f $file ]] && deb822+=("$file"); done
fi
mkdir -p "$out"
rm -f "$out/machine.list" "$out/machine.sources"

# A suite of the machine's release, renamed for the other one; empty for any other suite.
rename='function renamed(suite) {
    if (suite == machine) return release
    if (index(suite, machine "-") == 1) return release substr(suite, length(machine) + 1)
    return ""
}'

if ((${#one_line[@]})); then
    awk -v type="$type" -v machine="$machine" -v release="$release" "$rename"'
        { sub(/#.*/, "") }
        $1 == "deb" || $1 == "deb-src" {
            field = 2
            options = ""
            if ($2 ~ /^\[/) {
                # The options run from "[" to the word that ends in "]".
                for (; field <= NF; field++) {
                    options = options (options == "" ? "" : " ") $field
                    if ($field ~ /\]$/) { field++; break }
                }
                options = options " "
            }
            suite = renamed($(field + 1))
            if (suite == "") next
            line = type " " options $field " " suite
            for (word = field + 2; word <= NF; word++) line = line " " $word
            if (!seen[line]++) print line
        }' "${one_line[@]}" >"$out/machine.list"
    [[ -s $out/machine.list ]] || rm -f "$out/machine.list"
fi

if ((${#deb822[@]})); then
    # A stanza's fields as they stand, continuation lines included, with Types and Suites made
    # anew; a stanza without deb entries of the machine's release is left out.
    awk -v type="$type" -v machine="$machine" -v release="$release" "$rename"'
        function finish(    suites, count, word, name, text) {
            if (debian && fields != "") {
                count = split(suite_words, words, /[ \t]+/)
                for (word = 1; word <= count; word++) {
                    name = renamed(words[word])
                    if (name != "") suites = suites (suites == "" ? "" : " ") name
                }
                if (suites != "") {
                    text = "Types: " type "\nSuites: " suites "\n" fields
                    if (!seen[text]++) printf "%s%s", (printed++ ? "\n" : ""), text
                }
            }
            fields = ""; debian = 0; suite_words = ""; current = ""
        }
        FNR == 1 { finish() }
        /^#/ { next }
        /^[ \t]*$/ { finish(); next }
        /^[ \t]/ { if (current == "keep") fields = fields $0 "\n"; next }
        {
            key = tolower(substr($0, 1, index($0, ":") - 1))
            value = substr($0, index($0, ":") + 1)
            gsub(/^[ \t]+|[ \t]+$/, "", value)
            if (key == "types") {
                debian = (" " value " ") ~ /[ \t]deb(-src)?[ \t]/
                current = "types"
            } else if (key == "suites") {
                suite_words = value
                current = "suites"
            } else {
                fields = fields $0 "\n"
                current = "keep"
            }
        }
        END { finish() }' "${deb822[@]}" >"$out/machine.sources"
    [[ -s $out/machine.sources ]] || rm -f "$out/machine.sources"
fi

written=0
for file in "$out/machine.list" "$out/machine.sources"; do
    [[ -f $file ]] && { echo "$file"; written=1; }
done
((written)) || fail "apt has no entry of Debian's $machine here (${list:-}, ${parts:-}): no" \
    "mirror to take $release from"
