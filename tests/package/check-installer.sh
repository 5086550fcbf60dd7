#!/usr/bin/env bash
# Checks the Windows installer under Wine, in a prefix of its own made afresh: run silently (/S)
# as a user's administrator would, it installs the program into Program Files\Brimlo Rollsack
# with what it needs beside it, the licences of all of it, nothing of the tests, and a Start menu
# entry; the installed program shows its window on the windows platform and ends with code 0 on
# Esc; the uninstaller takes it all away again.
# Usage: check-installer.sh INSTALLER PREFIX (on an X server: tests/support/on-x-server.sh;
#   needs xdotool).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
installer=$1 prefix=$2
fail() { echo "FAIL: $*" >&2; exit 1; }
source "$root/tests/support/x-waits.sh"
source "$root/tests/support/wine-window.sh"
wine() { bash "$root/cmake/under-wine.sh" --display "$prefix" "$@"; }
settle() { bash "$root/cmake/under-wine.sh" --wait "$prefix"; }

echo "== $(basename "$installer") under Wine"
rm -rf "$prefix"
mkdir -p "$prefix"
# The installer from a folder the prefix's user may read.
cp "$installer" "$prefix/installer.exe"
wine "$prefix/installer.exe" /S
settle
folder="$prefix/drive_c/Program Files/Brimlo Rollsack"
for file in brimlo-rollsack.exe Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll libstdc++-6.dll \
    libgcc_s_seh-1.dll libwinpthread-1.dll platforms/qwindows.dll styles/qmodernwindowsstyle.dll \
    translations/qtbase_de.qm translations/qtbase_fr.qm LICENSE.txt Uninstall.exe; do
    [[ -f $folder/$file ]] || fail "not installed: $file"
done
# Each licence of what ships, by a line that only that text has.
while IFS='|' read -r file line; do
    [[ -f $folder/$file ]] || fail "no licence installed: $file"
    grep -qF "$line" "$folder/$file" || fail "$file does not say: $line"
done <<'EOF_LICENCES'
LICENSE.txt|MIT License
licenses/Qt.txt|apt-get source qt6-base=
licenses/qt6-base.txt|Upstream-Name: qtbase
licenses/LGPL-3.txt|GNU LESSER GENERAL PUBLIC LICENSE
licenses/GPL-3.txt|GNU GENERAL PUBLIC LICENSE
licenses/gcc-mingw-w64-x86-64-posix-runtime.txt|GCC RUNTIME LIBRARY EXCEPTION
licenses/mingw-w64-x86-64-dev.txt|mingw-w64-libraries/winpthreads/*
EOF_LICENCES
for file in Qt6Test.dll platforms/qoffscreen.dll rollsack_engine_tests.exe; do
    [[ ! -e $folder/$file ]] || fail "a test's file is installed: $file"
done
shortcut=$(find "$prefix/drive_c" -path '*Start Menu*' -name 'Brimlo Rollsack.lnk' | head -n 1)
[[ -n $shortcut ]] || fail "no Start menu entry"
echo "installed: the program, its libraries and plugins, the translations, the licences, a Start" \
    "menu entry"

trap 'kill "${pid:-}" 2>/dev/null || true; bash "$root/cmake/under-wine.sh" --kill "$prefix" || true' EXIT
wine_start "$root/cmake/under-wine.sh" "$prefix" "$folder/brimlo-rollsack.exe"
wine_end_by_escape
trap - EXIT
echo "installed program: its window shown on the windows platform, ended with code 0 on Esc"

# The uninstaller copies itself away and runs from there: it is done when the folder is gone.
wine "$folder/Uninstall.exe" /S
settle
gone() { [[ ! -e $folder ]]; }
eventually gone || fail "still there after the uninstaller: $(cd "$folder" && find . | head)"
echo "uninstalled"
echo "1 passed, 0 failed"
