#!/usr/bin/env bash
# An error at start-up is shown in a message box; once the player closes it the game ends with
# a failure status. The error here: the folder the game was started in is gone.
# Usage: start-error.sh GAME
set -euo pipefail
game=$(realpath "$1")
source "$(dirname "$0")/xvfb-lib.sh"
start_xvfb

mkdir "$work/gone"
(cd "$work/gone" && rmdir "$work/gone" && DBUS_SESSION_BUS_ADDRESS=$(session_bus) \
  SDL_AUDIODRIVER=dummy QT_QPA_PLATFORM=xcb exec "$game") \
  >"$work/gone.log" 2>&1 &
game_pid=$!
game_pids+=("$game_pid")
wait_for_window "$game_pid" "ZIBBO NUFFI"
[[ -z "$(windows_of "$game_pid" "statistic")" ]] || fail "the game opened its windows"

# The player closes the box with Enter.
box=$(windows_of "$game_pid" "ZIBBO NUFFI" | head -n1)
xdotool windowfocus --sync "$box" key Return
for _ in $(seq "$end_wait_tenths"); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$game_pid" 2>/dev/null && fail "the game did not end when its error box was closed"
wait "$game_pid" && status=0 || status=$?
(( status == 1 )) || fail "exit status $status after a failed start"
echo "failed start: box shown, exit status $status"
