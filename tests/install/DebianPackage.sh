#!/usr/bin/env bash
# Packs the game with `cpack -G DEB` as a player's download would be made, and checks the package:
# its fields, that it depends on the shared libraries the program links, its contents, lintian
# (no error or warning), and that the program unpacked from it starts headless from an unrelated
# folder, finds its data and reaches the main menu.
#   DebianPackage.sh <build folder>
set -euo pipefail
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
source "$here/StartHeadless.sh"
for tool in cpack dpkg-deb dpkg-shlibdeps lintian; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is missing (tools/bootstrap.sh installs it)"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/pack" >"$work/cpack.out" 2>&1 ||
  { cat "$work/cpack.out"; exit 1; }
debs=("$work"/pack/brindlemoss_*.deb)
deb=${debs[0]}
[ -f "$deb" ] || { echo "FAIL: cpack made no brindlemoss_*.deb"; cat "$work/cpack.out"; exit 1; }

failed=0
fail() { echo "FAIL: $*"; failed=1; }
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "the package is not in the games section"
# Every library the program needs at run time comes from a dependency.
depends=$(dpkg-deb -f "$deb" Depends)
for library in libc6 libstdc++6 libsdl2-2.0-0 libpng16-16 libjpeg62-turbo libgif7 libvorbisfile3; do
  grep -q "\b$library\b" <<<"$depends" || fail "Depends lacks $library: $depends"
done
contents=$(dpkg-deb -c "$deb")
for file in ./usr/games/brindlemoss ./usr/share/games/brindlemoss/data/bricks.tps \
    ./usr/share/applications/brindlemoss.desktop ./usr/share/icons/hicolor/48x48/apps/brindlemoss.png \
    ./usr/share/metainfo/com.zantik.brindlemoss.metainfo.xml ./usr/share/man/man6/brindlemoss.6.gz \
    ./usr/share/doc/brindlemoss/copyright ./usr/share/doc/brindlemoss/changelog.gz; do
  grep -q " $file\( \|$\)" <<<"$contents" || fail "the package lacks $file"
done
grep -q ' ./usr/bin/brindlemoss -> ../games/brindlemoss$' <<<"$contents" || fail "no link in /usr/bin"
odd=$(awk '$2 != "root/root" || ($1 !~ /^l/ && (substr($1, 6, 1) == "w" || substr($1, 9, 1) == "w"))' <<<"$contents")
[ -z "$odd" ] || fail "not root's, or writable by others: $(head -3 <<<"$odd")"

# Run as root, lintian only adds a remark about it; its tags are what counts.
lintian --fail-on error,warning "$deb" >"$work/lintian.out" 2>&1 || fail "lintian reports errors or warnings"
grep -v 'running with root privileges' "$work/lintian.out" || true

dpkg-deb -x "$deb" "$work/root"
start_headless "$work/root/usr/bin/brindlemoss" "$work" || failed=1
exit "$failed"
