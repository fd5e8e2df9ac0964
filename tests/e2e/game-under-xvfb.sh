#!/usr/bin/env bash
# Usage: game-under-xvfb.sh GAME DEFAULT_FOLDER FILL_SCRIPT SCREENSHOT
set -euo pipefail
game=$(realpath "$1") defaults=$2 fill=$3 screenshot=$4

source "$(dirname "$0")/xvfb-lib.sh"

"$fill" "$defaults" "$work/game"
# The same numbers one to a line: only a save written by the game has them on one line.
tr ' ' '\n' < "$defaults/MCI32.dll" > "$work/game/MCI32.dll"
echo >> "$work/game/MCI32.dll"

start_xvfb
start_game game "$work/game"

window_up() { xwininfo -root -tree 2>/dev/null | grep -q "\"$1\""; }
for _ in $(seq 200); do
  window_up "ZIBBO NUFFI" && window_up "statistic" && break
  kill -0 "$game_pid" 2>/dev/null || fail "the game ended on its own"
  sleep 0.1
done
window_up "ZIBBO NUFFI" || fail "no main window"
window_up "statistic" || fail "no statistics window"
for hidden in "menu" "game over" "about" "help" "start game"; do
  if xwininfo -name "$hidden" 2>/dev/null | grep -q "IsViewable"; then fail "window \"$hidden\" is on screen"; fi
done

sleep 1.5  # a few animation ticks
import -window root "$screenshot"
# The garden, right of where the statistics window overlaps the house, must show a picture.
read -r left top < <(xwininfo -name "ZIBBO NUFFI" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF} END {print x, y}')
colours=$(convert "$screenshot" -crop "130x300+$((left + 590))+$((top + 60))" -format '%k' info:)
echo "main window at $left,$top; garden shows $colours colours"
(( colours > 20 )) || fail "the house is not drawn ($colours colours)"

stop_game "$game_pid"
(( status == 0 )) || fail "exit code $status"

save=$(cat "$work/game/MCI32.dll")
[[ "$save" =~ ^-?[0-9]+(\ -?[0-9]+){25}$ ]] || fail "save file not in the game's format: '$save'"
[[ $(tail -c1 "$work/game/MCI32.dll" | od -An -c | tr -d ' ') =~ ^[0-9]$ ]] || fail "save file does not end with its last digit"
[[ ! -e "$work/game/errorlog.log" ]] || fail "errors logged: $(cat "$work/game/errorlog.log")"
echo "saved: $save"
