#!/usr/bin/env bash
# Installs what is missing, builds the game, packs it as a Debian package and installs the
# package, so that `brindlemoss` and the desktop's menu start it from any folder
# (`apt-get remove brindlemoss` takes it away again).
set -euo pipefail
cd "$(dirname "$0")"
./tools/bootstrap.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"
rm -f build/brindlemoss_*.deb
(cd build && cpack -G DEB >/dev/null)
sudo=()
if [ "$(id -u)" -ne 0 ]; then sudo=(sudo); fi
package=(build/brindlemoss_*.deb)
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q "./${package[0]}"
echo "install: done; start the game with brindlemoss, or from the desktop's menu (Games)"
