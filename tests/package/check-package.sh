#!/usr/bin/env bash
# Checks the Debian package as Debian's own tools see it: lintian reports no error or warning;
# then, as root and only where the package is not installed already, dpkg installs it, the
# installed program answers --version and starts and ends with code 0, and dpkg removes it.
# Usage: check-package.sh DEB
set -euo pipefail
deb=$1
version=$(dpkg-deb --field "$deb" Version)
fail() { echo "FAIL: $*" >&2; exit 1; }
. "$(dirname "${BASH_SOURCE[0]}")/../support/catches-sigterm.sh"

echo "== lintian $(basename "$deb")"
report=$(lintian --tag-display-limit 0 "$deb" 2>&1 | grep -v 'running with root privileges' || true)
[[ -n $report ]] && echo "$report"
grep -qE '^[EW]: ' <<<"$report" && fail "lintian reports errors or warnings"
echo "lintian: no error, no warning"

if [[ $(id -u) -ne 0 ]]; then
    echo "Not root: installing the package with dpkg is skipped."
    exit 0
fi
# One check at a time installs the package on this machine: another test run's waits for it to be
# removed again, rather than finding it installed or removing it under the other's feet.
exec 9>/run/lock/brimlo-rollsack-package-check.lock
flock --wait 900 9 || fail "another package check held the machine's package for 15 minutes"
if dpkg-query -W -f='${Status}' brimlo-rollsack 2>/dev/null | grep -q "install ok installed"; then
    echo "brimlo-rollsack is installed on this machine already: installing the package is skipped."
    exit 0
fi

echo "== dpkg -i"
dpkg -i "$deb" >/dev/null
trap 'dpkg -r brimlo-rollsack >/dev/null 2>&1 || true' EXIT
for file in /usr/bin/brimlo-rollsack /usr/share/applications/org.brimlo.Rollsack.desktop \
    /usr/share/metainfo/org.brimlo.Rollsack.metainfo.xml \
    /usr/share/icons/hicolor/scalable/apps/org.brimlo.Rollsack.svg \
    /usr/share/icons/hicolor/256x256/apps/org.brimlo.Rollsack.png \
    /usr/share/man/man1/brimlo-rollsack.1.gz /usr/share/doc/brimlo-rollsack/copyright; do
    [[ -e $file ]] || fail "not installed: $file"
done
[[ $(command -v brimlo-rollsack) == /usr/bin/brimlo-rollsack ]] || fail "brimlo-rollsack is not on PATH"
shown=$(env -u DISPLAY -u WAYLAND_DISPLAY brimlo-rollsack --version)
[[ $shown == "brimlo-rollsack $version" ]] || fail "--version says: $shown"
echo "installed --version: $shown"

QT_QPA_PLATFORM=offscreen brimlo-rollsack &
pid=$!
# Its window is made before it handles the signal: code 0 says it was.
waits_to_catch_sigterm "$pid" 60 /usr/bin/brimlo-rollsack ||
    fail "the installed program did not start"
kill -TERM "$pid"
code=0
wait "$pid" || code=$?
((code == 0)) || fail "the installed program ended with code $code on SIGTERM"
echo "installed program: started offscreen, ended with code 0 on SIGTERM"

echo "== dpkg -r"
dpkg -r brimlo-rollsack >/dev/null
trap - EXIT
[[ ! -e /usr/bin/brimlo-rollsack ]] || fail "the program is still there after removal"
echo "removed"
echo "1 passed, 0 failed"
