#!/usr/bin/env bash
# Usage: game-under-xvfb.sh GAME DEFAULT_FOLDER FILL_SCRIPT SCREENSHOT
set -euo pipefail
game=$(realpath "$1") defaults=$2 fill=$3 screenshot=$4
# shellcheck source=tests/e2e/real-game-lib.sh
source "$(dirname "$0")/real-game-lib.sh"

fill_folder "$defaults" "$fill" "$work/game"
spread_save "$defaults/MCI32.dll" "$work/game/MCI32.dll"

start_xvfb
start_game game "$work/game"
wait_for_window "$game_pid" "ZIBBO NUFFI"
wait_for_window "$game_pid" "statistic"
for hidden in "menu" "game over" "about" "help" "start game"; do
  if xwininfo -name "$hidden" 2>/dev/null | grep -q "IsViewable"; then fail "window \"$hidden\" is on screen"; fi
done

# The garden, right of where the statistics window overlaps the house, must show a picture
# once the first animation ticks have drawn it.
read -r left top < <(xwininfo -name "ZIBBO NUFFI" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF} END {print x, y}')
garden_drawn() {
  import -window root "$screenshot"
  colours=$(convert "$screenshot" -crop "130x300+$((left + 590))+$((top + 60))" -format '%k' info:)
  ((colours > 20))
}
waitfor 10 garden_drawn || fail "the house is not drawn ($colours colours)"
echo "main window at $left,$top; garden shows $colours colours"

stop_game "$game_pid"
((status == 0)) || fail "exit code $status"
saved_ok "$work/game"
echo "saved: $(cat "$work/game/MCI32.dll")"
