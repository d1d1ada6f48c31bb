#!/usr/bin/env bash
# Checks that the source folders include only what their layer may see:
#   framework/  nothing of app/, game/ or frontend/
#   app/        nothing of game/ or frontend/ (app/main/, the program's entry, may include all)
#   game/       nothing of frontend/
#   SDL headers only in framework/ (tools/, tests/ and bench/ are free to use them)
# Prints every offending include as "file:line: the include" and exits 1 when there is one.
#
#   tools/checklayers.sh [checkout root]     (default: the checkout this script is in)
set -uo pipefail
root=${1:-"$(dirname "$0")/.."}
cd "$root" || exit 2
if [ ! -d framework ]; then
  echo "$root has no framework/ folder: not a checkout" >&2
  exit 2
fi

sdl='(SDL[A-Za-z0-9_]*\.h|SDL2/[^">]+)'
failed=0

# check FOLDER PATTERN REASON [EXCLUDED SUBFOLDER]
check() {
  local folder=$1 pattern=$2 reason=$3 excluded=${4:-}
  [ -d "$folder" ] || return 0
  local hits
  hits=$(grep -rnE --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.cc' \
           --include='*.inl' "^[[:space:]]*#[[:space:]]*include[[:space:]]*[<\"]$pattern" "$folder" |
         { if [ -n "$excluded" ]; then grep -v "^$excluded/"; else cat; fi; } |
         sed -E 's/^([^:]+:[0-9]+:)[[:space:]]*/\1 /')
  if [ -n "$hits" ]; then
    printf '%s\n' "$hits" | sed "s|\$|    ($reason)|"
    failed=1
  fi
}

check framework '(app|game|frontend)/' 'framework/ includes nothing of app/, game/ or frontend/'
check app '(game|frontend)/' 'app/ includes nothing of game/ or frontend/' app/main
check game 'frontend/' 'game/ includes nothing of frontend/'
for folder in app game frontend; do
  check "$folder" "$sdl" 'SDL headers only in framework/'
done

if [ "$failed" -ne 0 ]; then
  echo "layering check failed: move the code to the layer that may see the header, or add a seam"
  exit 1
fi
echo "layering check passed"
