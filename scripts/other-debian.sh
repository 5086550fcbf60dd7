#!/usr/bin/env bash
# What needs the other supported Debian release: Debian 13 (trixie) on Debian 12 (bookworm),
# Debian 12 on Debian 13. The other release is a system made by Debian's own mmdebstrap with what
# scripts/setup.sh installs, from the mirrors of the machine's own apt entries and through apt's
# proxy where it has one (scripts/apt-sources.sh), kept as a tarball in the user's cache
# (~/.cache/brimlo-rollsack) and made anew only when that list changes. Every use unpacks it
# afresh into a folder of its own under build/, copies the sources in and runs there, in a mount
# and process namespace of its own, so that nothing of it stays mounted or running when it ends.
# The user's cache is its root's too, so that what it builds once (Qt for Windows, its compiler
# cache) is kept.
#   (no option) the tests there: scripts/test.sh --release (the format check, the Release build
#     with warnings as errors and every test of it, the desktop tests included, then the package,
#     built and checked there); then the package built here (DEB, when given) checked there too,
#     only on the way from Debian 12 to 13, since a package built on 13 needs 13;
#   --windows-tests (Debian 12): the Windows program, which ships Debian 13's Qt 6.8, built and
#     tested there under Debian 13's Wine, with its installer: scripts/test.sh --windows;
#   --system: only makes that system, when the cache lacks it;
#   --windows-qt (Debian 12): builds Qt for Windows there (scripts/windows-qt.sh);
#   --windows [--installer] (Debian 12): builds the Windows program there (scripts/windows.sh) and
#     copies build/windows/bin (and the installer) out into build/windows here.
# Needs root (a chroot and its mounts).
#   scripts/other-debian.sh [DEB | --windows-tests | --system | --windows-qt |
#     --windows [--installer]]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
mode=tests
case ${1:-} in
--system | --windows-qt | --windows | --windows-tests) mode=${1#--} && shift ;;
esac
deb= installer=
if [[ $mode == windows ]]; then
    [[ ${1:-} != --installer ]] || installer=--installer
else
    deb=${1:-}
fi
fail() { echo "FAIL: $*" >&2; exit 1; }

. /etc/os-release
case ${VERSION_CODENAME:-} in
bookworm) other=trixie name="Debian 13" ;;
trixie)
    other=bookworm name="Debian 12"
    # Built against Debian 13's C library and Qt 6.8, the package is for Debian 13 on.
    [[ -z $deb ]] || echo "the package built here needs Debian 13: it is not tried on Debian 12"
    deb=
    [[ $mode != windows* ]] || fail "Debian 13 builds the Windows program itself: scripts/windows.sh"
    ;;
*) fail "this machine is neither Debian 12 nor Debian 13 (${PRETTY_NAME:-unknown})" ;;
esac
[[ $(id -u) -eq 0 ]] || fail "the $name system is a chroot: run this as root (sudo)"
command -v mmdebstrap >/dev/null || fail "mmdebstrap is missing (Debian package mmdebstrap)"
# The system's mounts are made in a namespace private from "/" down, so that none reaches the
# machine's own; where "/" is no mount point (in a plain chroot) that cannot be, and a mount
# could reach outside.
awk '$5 == "/" { found = 1 } END { exit !found }' /proc/self/mountinfo ||
    fail "/ is no mount point here (a plain chroot?): the $name system's mounts could reach" \
        "outside it; bind-mount the chroot onto itself before entering it, then run this again"

work="$root/build/debian-$other"
[[ $mode == tests ]] || work+="-$mode"
# An earlier run's namespace is gone with its mounts; what it unpacked is not.
rm -rf --one-file-system "$work"
cache="${XDG_CACHE_HOME:-$HOME/.cache}/brimlo-rollsack"
packages=$("$root/scripts/setup.sh" --list)
system="$cache/debian-$other-$(sha256sum <<<"$packages" | cut -c 1-12).tar"
mkdir -p "$cache"
# One test run at a time makes the system, and none unpacks it meanwhile; another waits for it
# and takes it as made. Unpacking it, runs share it.
exec 8>"$cache/debian-$other.lock"
lock() { # lock [--shared]: takes the system's lock, or converts it
    flock --wait 1800 "$@" 8 ||
        fail "another test run held the cache of the $name system for 30 minutes"
}
lock --shared
[[ -f $system ]] || lock
if [[ ! -f $system ]]; then
    echo "making the $name system (once, into $cache)"
    rm -rf "$cache/debian-$other-"*.tar "$cache/debian-$other-"*.tar.part
    # From the machine's mirrors, its entries renamed for the other release, which the system
    # keeps as its own; through apt's proxies, which it keeps for its own apt too.
    sources=$("$root/scripts/apt-sources.sh" deb "$VERSION_CODENAME" "$other" "$work/sources")
    mapfile -t mirrors <<<"$sources"
    proxies=()
    while IFS= read -r setting; do
        proxies+=(--aptopt="$setting")
    done < <(apt-config dump | grep -E '^Acquire::[a-z]+::Proxy' || true)
    # A tarball whatever the name ends with (mmdebstrap goes by the name otherwise); named as
    # made only once it is whole.
    mmdebstrap --quiet --variant=apt --format=tar --include="$(tr ' ' ',' <<<"$packages"),git" \
        "${proxies[@]}" "$other" "$system.part" "${mirrors[@]}"
    mv "$system.part" "$system"
fi
lock --shared
[[ $mode != system ]] || exit 0

chroot="$work/root"
mkdir -p "$chroot/src"
tar -xf "$system" -C "$chroot"
flock -u 8
# The sources as they stand here, with the repository the format check asks for its files.
(cd "$root" && git ls-files -z --cached --others --exclude-standard | tar --null -T - -cf - .git) |
    tar -xf - -C "$chroot/src"
[[ -z $deb ]] || cp "$deb" "$chroot/"
cp /etc/resolv.conf "$chroot/etc/resolv.conf"

case $mode in
tests)
    command="scripts/test.sh --release"
    [[ -z $deb ]] || command+=" && echo '== the package built on this machine, in the other release' &&
        bash tests/package/check-package.sh /$(basename "$deb")"
    ;;
windows-tests) command="scripts/test.sh --windows" ;;
windows-qt) command=scripts/windows-qt.sh ;;
windows) command="scripts/windows.sh $installer" ;;
esac
echo "== $name: $(. "$chroot/etc/os-release" && echo "$PRETTY_NAME") in $chroot"
# A plain chroot, as a user's would be: its root is no mount point (which the Orca checks must
# cope with). Its mounts are in a namespace of their own, private from "/" down.
unshare --mount --pid --fork --kill-child --propagation private bash -euo pipefail -c '
    chroot=$1 cache=$2 command=$3
    mount -t proc proc "$chroot/proc"
    mount --rbind /sys "$chroot/sys"
    mount --rbind /dev "$chroot/dev"
    mount -t tmpfs tmpfs "$chroot/dev/shm"
    mount -t tmpfs tmpfs "$chroot/tmp"
    mount -t tmpfs tmpfs "$chroot/run"
    # The locks of the machine: Orca sees every Orca of the user, those in namespaces below its
    # own too, so the Orca checks in there and out here take turns as two test runs here do.
    mkdir -p "$chroot/run/lock" /run/lock
    mount --bind /run/lock "$chroot/run/lock"
    mkdir -p "$chroot/root/.cache/brimlo-rollsack"
    mount --bind "$cache" "$chroot/root/.cache/brimlo-rollsack"
    chroot "$chroot" /usr/bin/env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin \
        LANG=C.UTF-8 CI="${CI:-}" bash -euo pipefail -c "cd /src && $command"
' other-debian "$chroot" "$cache" "$command"
case $mode in
tests | windows-tests) echo "$name: every step passed" ;;
windows)
    rm -rf "$root/build/windows"
    mkdir -p "$root/build/windows"
    cp -a "$chroot/src/build/windows/bin" "$root/build/windows/"
    [[ -z $installer ]] || cp "$chroot"/src/build/windows/brimlo-rollsack-*-windows-x64.exe \
        "$root/build/windows/"
    rm -rf --one-file-system "$work" # what it built is copied out
    echo "built in $name, copied into $root/build/windows"
    [[ -z $installer ]] || ls "$root"/build/windows/brimlo-rollsack-*-windows-x64.exe
    ;;
windows-qt) rm -rf --one-file-system "$work" ;; # what it built is in the cache
esac
