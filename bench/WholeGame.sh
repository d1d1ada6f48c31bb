#!/usr/bin/env bash
# The whole game as a player runs it: the real executable under Xvfb (no GPU, no window manager,
# full screen), on the second level with the ball in play (Play Game on the main menu, Continue on
# the map), for 60 s of scripted relative mouse motion and clicks. The player starts with every
# life the game allows (bench_WholeGameSave), so a lost ball is followed by the next one rather
# than by the game-over sign. Reports the CPU the game's process spends per frame (all its
# threads), the main thread's share, the frame rate, the peak resident memory and the way frames
# are presented, and checks the goals: at most 2.5 ms of CPU per frame, at most 100 MB peak.
# Exits 1 on a miss.
#
#   bench/WholeGame.sh [--exe PATH] [--seconds N] [--size WxH] [--wm] [--windowed] [--shot FILE.png]
#                      [--log FILE]
# (the game defaults to build/brindlemoss; --wm runs openbox as the window manager; --windowed
# starts the game in its 800 x 600 window instead of full screen; --shot saves
# the screen at the end of the measurement, --log the game's diagnostic output;
# BRINDLEMOSS_PRESENT=renderer measures the other way of presenting)
set -euo pipefail
exe=build/brindlemoss; seconds=60; size=1024x768; wm=0; windowed=0; shot=""; log=""
while [ $# -gt 0 ]; do
  case "$1" in
    --exe) exe=$2; shift 2 ;; --seconds) seconds=$2; shift 2 ;; --size) size=$2; shift 2 ;;
    --wm) wm=1; shift ;; --windowed) windowed=1; shift ;; --shot) shot=$2; shift 2 ;; --log) log=$2; shift 2 ;;
    *) echo "wholegame: unknown option $1" >&2; exit 2 ;;
  esac
done
[ -x "$exe" ] || { echo "wholegame: no game at $exe (build first, or pass --exe)" >&2; exit 2; }
need=()
for t in Xvfb:xvfb xdotool:xdotool; do command -v "${t%%:*}" >/dev/null || need+=("${t#*:}"); done
[ "$wm" = 1 ] && { command -v openbox >/dev/null || need+=(openbox); }
if [ ${#need[@]} -gt 0 ]; then
  echo "wholegame: installing ${need[*]}" >&2
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${need[@]}" >/dev/null
fi

work=$(mktemp -d); mkdir -p "$work/config" "$work/data/ZANTIK/Brindlemoss"
save=$(dirname "$exe")/bench/bench_WholeGameSave
[ -x "$save" ] || { echo "wholegame: no $save (build first)" >&2; exit 2; }
"$save" "$work/data/ZANTIK/Brindlemoss"
if [ "$windowed" = 1 ]; then
  mkdir -p "$work/config/ZANTIK/Brindlemoss"
  printf 'ScreenMode=0\n' >"$work/config/ZANTIK/Brindlemoss/settings.txt"
fi
pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; rm -rf "$work"; }
trap cleanup EXIT
for n in $(seq 160 220); do [ -e /tmp/.X11-unix/X$n ] || [ -e /tmp/.X$n-lock ] || { disp=:$n; break; }; done
Xvfb "$disp" -screen 0 "${size}x24" -nolisten tcp >/dev/null 2>&1 & pids+=($!); sleep 1
export DISPLAY=$disp
if [ "$wm" = 1 ]; then openbox >/dev/null 2>&1 & pids+=($!); sleep 1; fi

game_dir=$(cd "$(dirname "$exe")" && pwd)
( cd "$game_dir" && exec env HOME="$work" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" \
    SDL_AUDIODRIVER=dummy BRINDLEMOSS_DEBUG=1 "./$(basename "$exe")" >"$work/out" 2>&1 ) &
game=$!; pids=($game "${pids[@]}")

# Waits until the file $3 has a line matching $1 (at most $2 seconds); prints the line.
await() {
  local pattern=$1 limit=$2 file=$3 start=$SECONDS line
  while [ $((SECONDS - start)) -lt "$limit" ]; do
    kill -0 "$game" 2>/dev/null || { echo "wholegame: the game ended early:" >&2; tail -n 5 "$work/out" >&2; exit 2; }
    line=$(grep -a "$pattern" "$file" 2>/dev/null | tail -n 1 || true)
    if [ -n "$line" ]; then echo "$line"; return 0; fi
    sleep 0.05
  done
  echo "wholegame: no \"$pattern\" within $limit s" >&2; exit 2
}
# The next presenting line after the one given.
next_stats() {
  local before=$1 line
  while :; do
    kill -0 "$game" 2>/dev/null || { echo "wholegame: the game ended early" >&2; exit 2; }
    line=$(grep -a "frames presented" "$work/out" | tail -n 1 || true)
    [ -n "$line" ] && [ "$line" != "$before" ] && { echo "$line"; return 0; }
    sleep 0.02
  done
}
# CPU seconds (user + system) of /proc/$1/stat.
cpu_of() { awk -v tck="$(getconf CLK_TCK)" '{ sub(/^[^)]*\) /, ""); print ($12 + $13) / tck }' "$1"; }

# Moves the pointer to the frame's point $1,$2, through the window's place and letterbox.
point_at() {
  local w X Y WIDTH HEIGHT
  w=$(xdotool search --name Brindlemoss 2>/dev/null | head -n 1) || true
  if [ -n "$w" ]; then eval "$(xdotool getwindowgeometry --shell "$w")"; else X=0; Y=0; WIDTH=${size%x*}; HEIGHT=${size#*x}; fi
  xdotool mousemove $(awk -v x="$1" -v y="$2" -v wx="$X" -v wy="$Y" -v ww="$WIDTH" -v wh="$HEIGHT" 'BEGIN {
    s = ww / 800; if (wh / 600 < s) s = wh / 600
    printf "%d %d", wx + (ww - 800 * s) / 2 + (x + 0.5) * s, wy + (wh - 600 * s) / 2 + (y + 0.5) * s }')
}

main_tid=$game
await "creating mainmenu" 60 "$work/data/ZANTIK/Brindlemoss/log.txt" >/dev/null
# The main menu's Play Game, then the map's Continue, until the board has made its picture (a
# click while a screen still fades in is not taken).
for try in 1 2 3 4 5 6; do
  sleep 2
  point_at 400 295 && xdotool click 1
  sleep 3
  point_at 700 545 && xdotool click 1
  sleep 2
  grep -aq "Loaded background gfx" "$work/out" && break
done
grep -aq "Loaded background gfx" "$work/out" || { echo "wholegame: could not get onto a level" >&2; exit 2; }
sleep 4  # the level's intro
# The bat follows relative motion; a click now and then puts a new ball in play.
(
  i=0
  while kill -0 "$game" 2>/dev/null; do
    step=$(( (i / 20) % 2 == 0 ? 6 : -6 ))
    xdotool mousemove_relative -- "$step" 0 2>/dev/null || true
    [ $((i % 60)) = 0 ] && { xdotool click 1 2>/dev/null || true; }
    i=$((i + 1)); sleep 0.02
  done
) & pids+=($!)
sleep 3

# The measure begins and ends as a line comes out, so the frames counted are those of its time.
first=$(next_stats "$(grep -a "frames presented" "$work/out" | tail -n 1 || true)")
t0=$(date +%s.%N); cpu0=$(cpu_of /proc/$game/stat); main0=$(cpu_of /proc/$game/task/$main_tid/stat)
frames0=$(echo "$first" | awk '{ print $2 }')
sleep "$((seconds - 3))"
line=$first
while :; do
  line=$(next_stats "$line")
  t1=$(date +%s.%N)
  awk -v a="$t0" -v b="$t1" -v s="$seconds" 'BEGIN { exit !(b - a >= s - 0.5) }' && break
done
cpu1=$(cpu_of /proc/$game/stat); main1=$(cpu_of /proc/$game/task/$main_tid/stat)
if [ -n "$shot" ] && command -v xwd >/dev/null && [ -x /usr/bin/convert ]; then
  xwd -root -silent | /usr/bin/convert xwd:- "$shot" || true
fi
frames1=$(echo "$line" | awk '{ print $2 }')
peak_kb=$(awk '/^VmHWM/ { print $2 }' /proc/$game/status)
[ -n "$log" ] && cp "$work/out" "$log"
threads=$(ls /proc/$game/task | wc -l)
path=$(grep -a "display: presenting" "$work/out" | tail -n 1 | sed 's/^display: //')
passed=$(echo "$line" | sed -n 's/.*second, \([0-9]*\) % of the frame.*/\1/p')

awk -v t0="$t0" -v t1="$t1" -v c0="$cpu0" -v c1="$cpu1" -v m0="$main0" -v m1="$main1" \
    -v f0="$frames0" -v f1="$frames1" -v kb="$peak_kb" -v path="$path" -v threads="$threads" \
    -v size="$size" -v passed="$passed" -v wm="$wm" -v windowed="$windowed" 'BEGIN {
  frames = f1 - f0; secs = t1 - t0
  cpu = 1000 * (c1 - c0) / frames; main = 1000 * (m1 - m0) / frames; mb = kb / 1024
  printf "whole game: %.1f s, %d frames (%.1f a second), %s on a %s screen %s, %d threads\n", secs, frames, frames / secs, windowed ? "in a window" : "full screen", size, wm ? "with openbox" : "without a window manager", threads
  printf "present path: %s; %s %% of the frame passed on\n", path, passed
  printf "CPU per frame, all threads: %.2f ms (%.1f %% of one core)\n", cpu, 100 * (c1 - c0) / secs
  printf "main thread per frame:      %.2f ms\n", main
  printf "peak resident memory:       %.1f MB\n", mb
  miss = 0
  printf "%s CPU per frame %.2f ms <= 2.5 ms (ratio %.2f)\n", cpu <= 2.5 ? "PASS" : "FAIL", cpu, cpu / 2.5; miss += cpu > 2.5
  printf "%s peak RSS %.1f MB <= 100 MB (ratio %.2f)\n", mb <= 100 ? "PASS" : "FAIL", mb, mb / 100; miss += mb > 100
  exit miss > 0
}'
