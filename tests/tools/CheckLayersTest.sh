#!/usr/bin/env bash
# The layering check on a small tree: one include breaking each rule is reported as
# "file:line: the include", the includes each layer may make pass.
set -uo pipefail
checker=$1
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree"/{framework,app/main,app/frame,game,frontend,tests,tools,bench}

# Allowed.
printf '#include <vector>\n#include <SDL.h>\n' > "$tree/framework/SdlThing.cpp"
printf '#include "framework/Widget.h"\n' > "$tree/app/frame/Fine.cpp"
printf '#include "game/Board.h"\n#include "frontend/GameScreens.h"\n' > "$tree/app/main/Main.cpp"
printf '#include "app/GameApp.h"\n' > "$tree/game/Fine.cpp"
printf '#include "game/Board.h"\n' > "$tree/frontend/Fine.cpp"
printf '#include <SDL.h>\n#include "frontend/GameScreens.h"\n' > "$tree/tests/Fine.cpp"
printf '#include <SDL2/SDL_surface.h>\n' > "$tree/bench/Fine.cpp"
printf '#include <SDL.h>\n' > "$tree/tools/Fine.cpp"
if ! out=$("$checker" "$tree"); then
  echo "a clean tree failed the check:"; echo "$out"; exit 1
fi

# One fault per rule.
printf '// a frame file\n#include "game/Board.h"\n' > "$tree/framework/Bad.h"
printf '#include <string>\n  #  include "frontend/MainMenu.h"\n' > "$tree/app/frame/Bad.cpp"
printf '#include "frontend/Map.h"\n' > "$tree/game/Bad.cpp"
printf '#include <SDL2/SDL.h>\n' > "$tree/frontend/Bad.cpp"
printf '#include "SDL_keycode.h"\n' > "$tree/game/Keys.h"
out=$("$checker" "$tree")
status=$?
fail=0
[ "$status" -eq 1 ] || { echo "exit status $status, expected 1"; fail=1; }
for expected in 'framework/Bad.h:2: #include "game/Board.h"' \
                'app/frame/Bad.cpp:2: #  include "frontend/MainMenu.h"' \
                'game/Bad.cpp:1: #include "frontend/Map.h"' \
                'frontend/Bad.cpp:1: #include <SDL2/SDL.h>' \
                'game/Keys.h:1: #include "SDL_keycode.h"'; do
  grep -qF "$expected" <<<"$out" || { echo "not reported: $expected"; fail=1; }
done
[ "$(grep -c '^[a-z]*/.*:[0-9]*: ' <<<"$out")" -eq 5 ] || { echo "wrong number of reports"; fail=1; }
[ "$fail" -eq 0 ] || { echo "--- checker output:"; echo "$out"; }
exit "$fail"
