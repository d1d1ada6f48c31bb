#!/usr/bin/env bash
# Installs what a fresh Debian machine lacks to build, test, play and package the game (the
# validators and lintian check the installed tree and the Debian package), and any further
# packages named on the command line (tools/fuzz.sh asks for clang this way).
# Quick when everything is already there: apt is only touched for missing packages.
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  libsdl2-dev libpng-dev zlib1g-dev libjpeg-dev libgif-dev
  libogg-dev libvorbis-dev libfreetype-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev libpixman-1-dev
  xvfb
  desktop-file-utils appstream man-db file dpkg-dev lintian
  fonts-dejavu-core fonts-dejavu-extra fonts-ebgaramond
  "$@"
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "bootstrap: installing ${missing[*]}"
sudo=()
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then sudo=(sudo); else
    echo "bootstrap: need root or sudo to install: ${missing[*]}" >&2; exit 1
  fi
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q
"${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
