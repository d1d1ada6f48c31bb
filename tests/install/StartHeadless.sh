# Sourced by the install tests. start_headless PROGRAM WORK: starts PROGRAM with SDL's dummy
# drivers and XDG folders of its own under WORK, from WORK/elsewhere (a folder unrelated to the
# game), waits until its log says the loading has handed over to the main menu, then ends it as
# the desktop would (SIGTERM) and checks that it shut down cleanly and kept its files in the XDG
# folders, writing nothing into the folder it was started from.
start_headless() {
  local program=$1 work=$2
  local data=$work/xdg-data/ZANTIK/Brindlemoss config=$work/xdg-config/ZANTIK/Brindlemoss
  mkdir -p "$work/elsewhere" "$work/home"
  (cd "$work/elsewhere" && exec env HOME="$work/home" XDG_DATA_HOME="$work/xdg-data" \
      XDG_CONFIG_HOME="$work/xdg-config" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
      "$program" >"$work/game.out" 2>&1) &
  local game=$!
  # Loading takes a few seconds; the bound only keeps a game that hangs from holding up the run.
  local tries=0
  until grep -q '^ creating mainmenu$' "$data/log.txt" 2>/dev/null; do
    if ! kill -0 "$game" 2>/dev/null; then
      echo "FAIL: $program ended before the main menu:"; cat "$work/game.out" "$data/log.txt" 2>/dev/null
      return 1
    fi
    tries=$((tries + 1))
    if [ "$tries" -gt 1200 ]; then
      echo "FAIL: $program showed no main menu in 4 minutes:"; cat "$data/log.txt" 2>/dev/null
      kill -KILL "$game"; return 1
    fi
    sleep 0.2
  done
  kill -TERM "$game"
  local status=0
  wait "$game" || status=$?
  if [ "$status" -ne 0 ]; then
    echo "FAIL: $program exited with $status after SIGTERM:"; cat "$work/game.out"; return 1
  fi
  grep -q '^gameapp::loadingthreadcompleted$' "$data/log.txt" || { echo "FAIL: no hand-over in the log"; return 1; }
  for kept in "$data/saved.bin" "$config/settings.txt"; do
    [ -s "$kept" ] || { echo "FAIL: $kept was not written"; return 1; }
  done
  if [ -n "$(ls -A "$work/elsewhere")" ]; then
    echo "FAIL: the game wrote into the folder it was started from:"; ls -A "$work/elsewhere"; return 1
  fi
  echo "ok: $program reached the main menu from $work/elsewhere and shut down cleanly"
}
