#!/usr/bin/env bash
# Formats every C++ file of the source folders with the checkout's .clang-format.
#
#   tools/format.sh            rewrite the files in place
#   tools/format.sh --check    only list the files that would change; exit 1 when there is one
#
# CLANG_FORMAT picks the program (default: clang-format).
set -euo pipefail
cd "$(dirname "$0")/.."

mode=fix
case "${1:-}" in
  "") ;;
  --check) mode=check ;;
  *) echo "usage: tools/format.sh [--check]" >&2; exit 2 ;;
esac

tool=${CLANG_FORMAT:-clang-format}
if ! command -v "$tool" >/dev/null; then
  echo "$tool not found (Debian package clang-format)" >&2
  exit 2
fi

mapfile -d '' files < <(find framework app game frontend tools tests bench -type f \
                          \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.cc' \) \
                          -print0 | sort -z)

if [ "$mode" = fix ]; then
  printf '%s\0' "${files[@]}" | xargs -0 -n 32 -P "$(nproc)" "$tool" -i --style=file
  exit 0
fi

unformatted=0
for file in "${files[@]}"; do
  if ! "$tool" --style=file "$file" | cmp -s - "$file"; then
    echo "$file"
    unformatted=1
  fi
done
exit "$unformatted"
