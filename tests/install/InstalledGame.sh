#!/usr/bin/env bash
# Installs the game into a temporary prefix as `cmake --install` does for a player, checks the
# layout, the desktop entry, the AppStream data and the manual page with their validators, and
# starts the installed game headless from an unrelated folder through the PATH: it must find its
# data, reach the main menu and end cleanly, changing nothing in its installed tree.
#   InstalledGame.sh <build folder>
set -euo pipefail
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
source "$here/StartHeadless.sh"
for tool in desktop-file-validate appstreamcli man; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is missing (tools/bootstrap.sh installs it)"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null

failed=0
fail() { echo "FAIL: $*"; failed=1; }
data=share/games/brindlemoss/data
for file in games/brindlemoss $data/bricks.tps $data/levels/0.lvl $data/fonts/Score.txt \
    share/applications/brindlemoss.desktop \
    share/metainfo/com.zantik.brindlemoss.metainfo.xml share/man/man6/brindlemoss.6.gz \
    share/doc/brindlemoss/copyright; do
  [ -f "$prefix/$file" ] || fail "$file is not installed"
done
[ -x "$prefix/games/brindlemoss" ] || fail "the program is not executable"
[ "$(readlink "$prefix/bin/brindlemoss")" = ../games/brindlemoss ] || fail "no link in bin/"
for size in 16 22 24 32 48 64 128 256 512; do
  icon=$prefix/share/icons/hicolor/${size}x${size}/apps/brindlemoss.png
  file -b "$icon" 2>/dev/null | grep -q "PNG image data, $size x $size," || fail "no $size x $size icon"
done
# Nothing but the program and its link lies outside share/; nothing is writable by others.
[ "$(cd "$prefix" && echo *)" = "bin games share" ] || fail "unexpected folders: $(cd "$prefix" && echo *)"
[ -z "$(find "$prefix" ! -type l -perm /022)" ] || fail "writable by others: $(find "$prefix" ! -type l -perm /022 | head -3)"

desktop-file-validate "$prefix/share/applications/brindlemoss.desktop" || fail "desktop-file-validate"
grep -qx 'Categories=Game;ArcadeGame;' "$prefix/share/applications/brindlemoss.desktop" ||
  fail "the desktop entry is not in Game;ArcadeGame;"
appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/com.zantik.brindlemoss.metainfo.xml" ||
  fail "appstreamcli validate"
# The manual page formats without a warning and names every option the command line takes.
warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l \
  "$prefix/share/man/man6/brindlemoss.6.gz" 2>&1 >/dev/null) || fail "man cannot format the page"
[ -z "$warnings" ] || fail "manual page warnings: $warnings"
page=$(MANWIDTH=200 man -l "$prefix/share/man/man6/brindlemoss.6.gz" 2>/dev/null | sed 's/.\x08//g')
options=$(grep -o 'name == "-[a-z]*"' "$here/../../app/frame/AppCommandLine.cpp" | cut -d'"' -f2)
[ -n "$options" ] || fail "no options found in the command-line code"
for option in $options; do
  grep -q -- "^ *$option" <<<"$page" || fail "the manual page does not describe $option"
done

find "$prefix" -printf '%p %s %m %T@\n' | sort >"$work/tree.before"
PATH=$prefix/bin:$PATH start_headless brindlemoss "$work" || failed=1
find "$prefix" -printf '%p %s %m %T@\n' | sort >"$work/tree.after"
diff "$work/tree.before" "$work/tree.after" || fail "the game changed its installed tree"
exit "$failed"
