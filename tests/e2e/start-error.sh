#!/usr/bin/env bash
# An error at start-up is shown in a message box; once the player closes it the game ends with
# a failure status. The error here: the folder the game was started in is gone.
# Usage: start-error.sh GAME
set -euo pipefail
game=$(realpath "$1")
source "$(dirname "$0")/xvfb-lib.sh"
start_xvfb

# The game is started again, at most twice, when it could not reach the display at all: in two
# full runs of the suite (never alone, nor in 45 runs beside the other real-game runs) a game
# here ended at once saying so, right after the display had answered this script. What this run
# checks comes after the window; the cause is still open.
for attempt in 1 2 3; do
  mkdir "$work/gone"
  (cd "$work/gone" && rmdir "$work/gone" && DBUS_SESSION_BUS_ADDRESS=$(session_bus) \
    SDL_AUDIODRIVER=dummy QT_QPA_PLATFORM=xcb exec "$game") \
    >"$work/gone.log" 2>&1 &
  game_pid=$!
  game_pids+=("$game_pid")
  for _ in $(seq 300); do
    [[ -n "$(windows_of "$game_pid" "ZIBBO NUFFI")" ]] && break
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.1
  done
  [[ -n "$(windows_of "$game_pid" "ZIBBO NUFFI")" ]] && break
  kill -0 "$game_pid" 2>/dev/null && fail "the game ($game_pid) shows no \"ZIBBO NUFFI\""
  grep -q "cannot open the X display" "$work/gone.log" && ((attempt < 3)) ||
    fail "the game ($game_pid) ended before showing \"ZIBBO NUFFI\""
  echo "the game could not reach $DISPLAY: $(cat "$work/gone.log"); starting it again" >&2
  wait "$game_pid" || true
done
[[ -z "$(windows_of "$game_pid" "statistic")" ]] || fail "the game opened its windows"

# The player closes the box with Enter.
box=$(windows_of "$game_pid" "ZIBBO NUFFI" | head -n1)
xdotool windowfocus --sync "$box" key Return
for _ in $(seq "$end_wait_tenths"); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$game_pid" 2>/dev/null && fail "the game did not end when its error box was closed"
wait "$game_pid" && status=0 || status=$?
(( status == 1 )) || fail "exit status $status after a failed start"
echo "failed start: box shown, exit status $status"
