#!/usr/bin/env bash
# The suite and the fuzz targets built with clang under AddressSanitizer and
# UndefinedBehaviorSanitizer (float-cast-overflow included), in build-fuzz/:
#
#   tools/fuzz.sh test                         builds, runs every test under the sanitizers
#   tools/fuzz.sh run SECONDS [JOBS] [NAME...] builds, runs each fuzz target (all by default) for
#                                              SECONDS, JOBS at once (default 2)
#
# FUZZ_RUNS=N also ends a target after N inputs. Each run starts from the seeds fuzz_seeds makes
# and from what earlier runs kept in build-fuzz/corpus/; a crash lands in
# build-fuzz/findings/<name>/ and belongs in tests/fuzz/regressions/<name>/ once mended.
set -euo pipefail
cd "$(dirname "$0")/.."

./tools/bootstrap.sh clang libclang-rt-dev

build=build-fuzz
flags="-fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all"
flags+=" -fno-omit-frame-pointer -fsanitize=fuzzer-no-link"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:max_allocation_size_mb=512"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/tools/lsan-suppressions.txt:print_suppressions=0"

configure_and_build() {
  CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
    -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON >/dev/null
  cmake --build "$build" -j"$(nproc)"
}

run_tests() {
  ctest --test-dir "$build" --output-on-failure -j"$(nproc)" --timeout 900
}

# One target for the given time; its last lines tell how many inputs it ran.
run_target() {
  local name=$1 seconds=$2
  local runs=()
  [ -n "${FUZZ_RUNS:-}" ] && runs=(-runs="$FUZZ_RUNS")
  mkdir -p "$build/findings/$name"
  if "$build/tests/fuzz/fuzz_$name" -max_total_time="$seconds" "${runs[@]}" -timeout=20 \
      -rss_limit_mb=2048 -malloc_limit_mb=512 -print_final_stats=1 \
      -artifact_prefix="$build/findings/$name/" "$build/corpus/$name" \
      >"$build/logs/$name.log" 2>&1; then
    local done
    done=$(sed -n 's/^Done \([0-9]*\) runs in \([0-9]*\) second.*/\1 inputs in \2 s/p' \
      "$build/logs/$name.log" | tail -1)
    echo "fuzz $name: ${done:-no count}, nothing found"
  else
    echo "fuzz $name: FOUND A FAULT, see $build/logs/$name.log and $build/findings/$name/"
    return 1
  fi
}

case "${1:-}" in
  test)
    configure_and_build
    run_tests
    ;;
  run)
    seconds=${2:?seconds per target}
    jobs=${3:-2}
    shift $(( $# >= 3 ? 3 : 2 ))
    configure_and_build
    mkdir -p "$build/corpus" "$build/logs"
    "$build/tests/fuzz/fuzz_seeds" "$build/corpus" "$build/data"
    names=("$@")
    if [ ${#names[@]} -eq 0 ]; then
      for folder in "$build"/corpus/*/; do
        name=$(basename "$folder")
        [ -x "$build/tests/fuzz/fuzz_$name" ] && names+=("$name")
      done
    fi
    export -f run_target
    export build
    printf '%s\n' "${names[@]}" | xargs -P "$jobs" -I{} bash -c 'run_target "$1" "$2"' _ {} "$seconds"
    ;;
  *)
    sed -n '2,12p' "$0"
    exit 2
    ;;
esac
