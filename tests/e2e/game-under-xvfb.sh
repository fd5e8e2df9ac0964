#!/usr/bin/env bash
# Usage: game-under-xvfb.sh GAME DEFAULT_FOLDER FILL_SCRIPT SCREENSHOT
set -euo pipefail
game=$(realpath "$1") defaults=$2 fill=$3 screenshot=$4

work=$(mktemp -d)
xvfb_pid= game_pid=
cleanup() {
  [[ -n "$game_pid" ]] && kill -KILL "$game_pid" 2>/dev/null || true
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; [[ -f "$work/game.log" ]] && sed 's/^/game: /' "$work/game.log" >&2; exit 1; }

"$fill" "$defaults" "$work/game"
# The same numbers one to a line: only a save written by the game has them on one line.
tr ' ' '\n' < "$defaults/MCI32.dll" > "$work/game/MCI32.dll"
echo >> "$work/game/MCI32.dll"

# A display of our own: Xvfb picks a free number and writes it to fd 3.
exec 3<> "$work/display"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [[ -s "$work/display" ]] && break; sleep 0.1; done
display=":$(head -n1 "$work/display")"
[[ "$display" != ":" ]] || fail "Xvfb did not start"
export DISPLAY=$display

# No session bus unless the run has one: see session_bus in xvfb-lib.sh.
(cd "$work/game" && DBUS_SESSION_BUS_ADDRESS=${DBUS_SESSION_BUS_ADDRESS:-unix:path=$work/no-session-bus} \
  SDL_AUDIODRIVER=dummy QT_QPA_PLATFORM=xcb exec "$game") >"$work/game.log" 2>&1 &
game_pid=$!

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

kill -TERM "$game_pid"
for _ in $(seq 300); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done  # it saves and closes its sound first
kill -0 "$game_pid" 2>/dev/null && fail "the game did not end on SIGTERM"
wait "$game_pid" && status=0 || status=$?
game_pid=
(( status == 0 )) || fail "exit code $status"

save=$(cat "$work/game/MCI32.dll")
[[ "$save" =~ ^-?[0-9]+(\ -?[0-9]+){25}$ ]] || fail "save file not in the game's format: '$save'"
[[ $(tail -c1 "$work/game/MCI32.dll" | od -An -c | tr -d ' ') =~ ^[0-9]$ ]] || fail "save file does not end with its last digit"
[[ ! -e "$work/game/errorlog.log" ]] || fail "errors logged: $(cat "$work/game/errorlog.log")"
echo "saved: $save"
