#!/usr/bin/env bash
# Installs what is missing, builds the game and its data, and starts it. Arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")"
./tools/bootstrap.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"
exec ./build/brindlemoss "$@"
