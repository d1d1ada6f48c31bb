#!/usr/bin/env bash
# The whole game as a player runs it: the real executable under Xvfb (no GPU, no window manager,
# full screen on a 1024 x 768 screen), with sound on (SDL's disk driver, written to /dev/null, so
# the mixer and the music streamer work as on a sound card). One run of the game per level played:
#   - level 2 (default), after the main menu, the hiscore screen and the continue map are each
#     measured for a while on the way (each at most 3 % of a core, the game's process);
#   - a busy level (--level busy): the most crowded level of the game, every bonus pot on it
#     holding three balls, so the scripted player soon has three balls, sparks and falling pots.
# On the level the ball is kept in play for 60 s of scripted relative mouse motion and clicks. The
# player starts with every life the game allows (bench_WholeGameSave), so a lost ball is followed
# by the next one. Reports, per frame, the CPU of all the game's threads and of its main thread,
# the X server's CPU (Xvfb does the work a display server does with our frames), the frame rate,
# the peak resident memory and the way frames are presented, and checks the goals: at most
# 0.5 ms of the game's CPU and 0.2 ms of the X server's per frame, at most 60 MB peak. Exits 1 on
# a miss.
#
#   bench/WholeGame.sh [--exe PATH] [--level 2|busy|both] [--seconds N] [--size WxH] [--wm]
#                      [--windowed] [--no-screens] [--shot FILE.png] [--log FILE]
# (the game defaults to build/brindlemoss; --level both plays level 2, then the busy level;
# --no-screens goes straight onto the level; --wm runs openbox as the window manager; --windowed starts the game in its 800 x 600 window;
# --shot saves the screen at the end of the play, --log the game's diagnostic output;
# BRINDLEMOSS_PRESENT=renderer measures the other way of presenting)
set -euo pipefail
exe=build/brindlemoss; seconds=60; size=1024x768; wm=0; windowed=0; shot=""; log=""; levels="2"; screens=1
while [ $# -gt 0 ]; do
  case "$1" in
    --exe) exe=$2; shift 2 ;; --seconds) seconds=$2; shift 2 ;; --size) size=$2; shift 2 ;;
    --wm) wm=1; shift ;; --no-screens) screens=0; shift ;; --windowed) windowed=1; shift ;; --shot) shot=$2; shift 2 ;; --log) log=$2; shift 2 ;;
    --level) case "$2" in 2) levels="2" ;; busy) levels="busy" ;; both) levels="2 busy" ;;
               *) echo "wholegame: --level takes 2, busy or both" >&2; exit 2 ;; esac; shift 2 ;;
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
save=$(dirname "$exe")/bench/bench_WholeGameSave
[ -x "$save" ] || { echo "wholegame: no $save (build first)" >&2; exit 2; }
game_dir=$(cd "$(dirname "$exe")" && pwd)

pids=(); work=""
# Its own status must not become the script's: with nothing left to remove it would read as a miss.
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; if [ -n "$work" ]; then rm -rf "$work"; fi; }
trap cleanup EXIT

# CPU seconds (user + system) of /proc/$1/stat.
cpu_of() { awk -v tck="$(getconf CLK_TCK)" '{ sub(/^[^)]*\) /, ""); print ($12 + $13) / tck }' "$1"; }

# The game's folder for the busy level: the build's files, with the second level's file replaced
# by the most crowded level, every bonus pot on it made a pot of three balls and three more pots
# on the top row. The game finds its data beside its program, so the program is linked in too.
busy_folder() {
  local dir=$1 crowded=$2
  mkdir -p "$dir/data/levels"
  ln "$game_dir/$(basename "$exe")" "$dir/" 2>/dev/null || cp "$game_dir/$(basename "$exe")" "$dir/"
  for f in "$game_dir"/data/*; do [ "$(basename "$f")" = levels ] || ln -s "$f" "$dir/data/"; done
  for f in "$game_dir"/data/levels/*; do ln -s "$f" "$dir/data/levels/"; done
  rm "$dir/data/levels/1.lvl"
  awk 'NR == 1 { n = $1 } NR <= n + 1 { print; next }
       NR == n + 2 { print $1 + 3; next }
       NF == 4 { $1 = 11; print; next } { print }
       END { print "11 1 260 10"; print "11 2 300 10"; print "11 3 340 10" }' \
      "$game_dir/data/levels/$crowded" >"$dir/data/levels/1.lvl"
}

# Runs the game once onto a level ($1: 2 or busy); with $2 = 1 the screens on the way are measured.
run_once() {
  local level=$1 screens=$2
  work=$(mktemp -d); mkdir -p "$work/config" "$work/data/ZANTIK/Brindlemoss"
  "$save" "$work/data/ZANTIK/Brindlemoss"
  if [ "$windowed" = 1 ]; then
    mkdir -p "$work/config/ZANTIK/Brindlemoss"
    printf 'ScreenMode=0\n' >"$work/config/ZANTIK/Brindlemoss/settings.txt"
  fi
  local run_dir=$game_dir
  if [ "$level" = busy ]; then
    # The level with the most bricks of the game.
    local crowded
    crowded=$(for f in "$game_dir"/data/levels/[0-9]*.lvl; do echo "$(head -n 1 "$f") $(basename "$f")"; done | sort -n | tail -n 1 | cut -d' ' -f2)
    run_dir=$work/game
    busy_folder "$run_dir" "$crowded"
  fi
  local disp="" n
  for n in $(seq 160 220); do [ -e /tmp/.X11-unix/X$n ] || [ -e /tmp/.X$n-lock ] || { disp=:$n; break; }; done
  Xvfb "$disp" -screen 0 "${size}x24" -nolisten tcp >/dev/null 2>&1 & xserver=$!; pids+=($xserver); sleep 1
  export DISPLAY=$disp
  if [ "$wm" = 1 ]; then openbox >/dev/null 2>&1 & pids+=($!); sleep 1; fi

  ( cd "$run_dir" && exec env HOME="$work" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" \
      SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null BRINDLEMOSS_DEBUG=1 "./$(basename "$exe")" >"$work/out" 2>&1 ) &
  game=$!; pids=($game "${pids[@]}")
  local gamelog=$work/data/ZANTIK/Brindlemoss/log.txt

  await "creating mainmenu" 60 "$gamelog" >/dev/null
  grep -aq "audio: disk device open" "$work/out" || { echo "wholegame: the sound is not on:" >&2; grep -a "audio" "$work/out" >&2; exit 2; }
  sleep 5  # the curtain opens, the menu settles
  if [ "$screens" = 1 ]; then
    measure_screen "main menu" 10
    point_at 400 361 && xdotool click 1  # Hiscore
    sleep 4
    measure_screen "hiscore screen" 8
    point_at 650 540 && xdotool click 1  # Main Menu
    sleep 4
  fi
  # The main menu's Play Game, then the map's Continue, until the board has made its picture (a
  # click while a screen still fades in is not taken).
  local try
  for try in 1 2 3 4 5 6; do
    point_at 400 295 && xdotool click 1
    sleep 3
    if [ "$screens" = 1 ] && [ "$try" = 1 ]; then measure_screen "continue map" 8; fi
    point_at 700 545 && xdotool click 1
    sleep 2
    grep -aq "Loaded background gfx" "$work/out" && break
    sleep 2
  done
  grep -aq "Loaded background gfx" "$work/out" || { echo "wholegame: could not get onto a level" >&2; exit 2; }
  sleep 4  # the level's intro
  measure_play "$level"
  kill "$game" 2>/dev/null || true; wait "$game" 2>/dev/null || true
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  pids=(); rm -rf "$work"; work=""
}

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

# Moves the pointer to the frame's point $1,$2, through the window's place and letterbox.
point_at() {
  local w X Y WIDTH HEIGHT
  w=$(xdotool search --name Brindlemoss 2>/dev/null | head -n 1) || true
  if [ -n "$w" ]; then eval "$(xdotool getwindowgeometry --shell "$w")"; else X=0; Y=0; WIDTH=${size%x*}; HEIGHT=${size#*x}; fi
  xdotool mousemove $(awk -v x="$1" -v y="$2" -v wx="$X" -v wy="$Y" -v ww="$WIDTH" -v wh="$HEIGHT" 'BEGIN {
    s = ww / 800; if (wh / 600 < s) s = wh / 600
    printf "%d %d", wx + (ww - 800 * s) / 2 + (x + 0.5) * s, wy + (wh - 600 * s) / 2 + (y + 0.5) * s }')
}

misses=0
# A screen left alone for $2 seconds: the game's share of a core (all its threads) and the X
# server's.
measure_screen() {
  local what=$1 secs=$2 t0 t1 c0 c1 x0 x1
  t0=$(date +%s.%N); c0=$(cpu_of /proc/$game/stat); x0=$(cpu_of /proc/$xserver/stat)
  sleep "$secs"
  t1=$(date +%s.%N); c1=$(cpu_of /proc/$game/stat); x1=$(cpu_of /proc/$xserver/stat)
  awk -v what="$what" -v t0="$t0" -v t1="$t1" -v c0="$c0" -v c1="$c1" -v x0="$x0" -v x1="$x1" 'BEGIN {
    s = t1 - t0; game = 100 * (c1 - c0) / s; x = 100 * (x1 - x0) / s
    printf "%s: %.1f %% of a core (the X server %.1f %%)\n", what, game, x
    printf "%s %s %.2f %% of a core <= 3 %% (ratio %.2f)\n", game <= 3 ? "PASS" : "FAIL", what, game, game / 3
    exit game > 3 }' || misses=$((misses + 1))
}

# The level in play for $seconds, measured from one presenting line to another so that the frames
# counted are those of its time.
measure_play() {
  local level=$1
  # The bat follows relative motion; a click now and then puts a new ball in play. One xdotool
  # plays the whole script: a client connecting to the X server 50 times a second would cost the
  # server more than the game does.
  local script=() i
  for ((i = 0; i < (seconds + 15) * 50; i++)); do
    script+=(mousemove_relative -- $(( (i / 20) % 2 == 0 ? 6 : -6 )) 0)
    [ $((i % 60)) = 0 ] && script+=(click 1)
    script+=(sleep 0.02)
  done
  xdotool "${script[@]}" 2>/dev/null & pids+=($!)
  sleep 3
  local first line t0 t1 cpu0 cpu1 main0 main1 x0 x1 frames0 frames1
  first=$(next_stats "$(grep -a "frames presented" "$work/out" | tail -n 1 || true)")
  t0=$(date +%s.%N); cpu0=$(cpu_of /proc/$game/stat); main0=$(cpu_of /proc/$game/task/$game/stat)
  x0=$(cpu_of /proc/$xserver/stat)
  frames0=$(echo "$first" | awk '{ print $2 }')
  sleep "$((seconds - 3))"
  line=$first
  while :; do
    line=$(next_stats "$line")
    t1=$(date +%s.%N)
    awk -v a="$t0" -v b="$t1" -v s="$seconds" 'BEGIN { exit !(b - a >= s - 0.5) }' && break
  done
  cpu1=$(cpu_of /proc/$game/stat); main1=$(cpu_of /proc/$game/task/$game/stat)
  x1=$(cpu_of /proc/$xserver/stat)
  if [ -n "$shot" ] && command -v xwd >/dev/null && [ -x /usr/bin/convert ]; then
    xwd -root -silent | /usr/bin/convert xwd:- "${shot%.png}-$level.png" || true
  fi
  frames1=$(echo "$line" | awk '{ print $2 }')
  local peak_kb threads path passed rects
  peak_kb=$(awk '/^VmHWM/ { print $2 }' /proc/$game/status)
  [ -n "$log" ] && cp "$work/out" "${log%.txt}-$level.txt"
  threads=$(ls /proc/$game/task | wc -l)
  path=$(grep -a "display: presenting" "$work/out" | tail -n 1 | sed 's/^display: //')
  passed=$(echo "$line" | sed -n 's/.*second, \([0-9]*\) % of the frame passed on.*/\1/p')
  rects=$(echo "$line" | sed -n 's/.*, \([0-9.]*\) rectangles a frame.*/\1/p')

  awk -v t0="$t0" -v t1="$t1" -v c0="$cpu0" -v c1="$cpu1" -v m0="$main0" -v m1="$main1" \
      -v x0="$x0" -v x1="$x1" -v f0="$frames0" -v f1="$frames1" -v kb="$peak_kb" -v path="$path" \
      -v threads="$threads" -v size="$size" -v passed="$passed" -v rects="$rects" -v wm="$wm" -v windowed="$windowed" \
      -v level="$level" 'BEGIN {
    frames = f1 - f0; secs = t1 - t0
    cpu = 1000 * (c1 - c0) / frames; main = 1000 * (m1 - m0) / frames; x = 1000 * (x1 - x0) / frames
    mb = kb / 1024; what = level == "busy" ? "the busy level" : "level " level
    printf "whole game on %s: %.1f s, %d frames (%.1f a second), %s on a %s screen %s, sound on, %d threads\n", what, secs, frames, frames / secs, windowed ? "in a window" : "full screen", size, wm ? "with openbox" : "without a window manager", threads
    printf "present path: %s; %s %% of the frame passed on, %s rectangles a frame\n", path, passed, rects
    printf "CPU per frame, all threads: %.2f ms (%.1f %% of one core)\n", cpu, 100 * (c1 - c0) / secs
    printf "main thread per frame:      %.2f ms\n", main
    printf "X server per frame:         %.2f ms (%.1f %% of one core)\n", x, 100 * (x1 - x0) / secs
    printf "peak resident memory:       %.1f MB\n", mb
    miss = 0
    printf "%s %s: CPU per frame %.2f ms <= 0.5 ms (ratio %.2f)\n", cpu <= 0.5 ? "PASS" : "FAIL", what, cpu, cpu / 0.5; miss += cpu > 0.5
    printf "%s %s: X server per frame %.2f ms <= 0.2 ms (ratio %.2f)\n", x <= 0.2 ? "PASS" : "FAIL", what, x, x / 0.2; miss += x > 0.2
    printf "%s %s: peak RSS %.1f MB <= 60 MB (ratio %.2f)\n", mb <= 60 ? "PASS" : "FAIL", what, mb, mb / 60; miss += mb > 60
    exit miss > 0
  }' || misses=$((misses + 1))
}

first_run=$screens
for level in $levels; do
  run_once "$level" "$first_run"
  first_run=0
done
exit $((misses > 0))
