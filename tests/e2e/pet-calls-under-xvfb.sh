#!/usr/bin/env bash
# The pet's calls for real, in a real X server with a session bus of our own.
# Usage: pet-calls-under-xvfb.sh calls|silent GAME DEFAULT_FOLDER FILL_SCRIPT FAKE_SERVICE BUILTIN_DIR OUT_DIR
#   calls:  a fake notification service and a tray host (trayer) are there. The pet starts in
#           alarm: the notification, its picture and its click, the tray's face, new game from
#           the menu withdrawing the notification, a click on the tray, quit from the tray.
#   silent: no session bus (a wrong address, or none given), and a bus without a notification
#           service; no tray anywhere. The same
#           alarm runs its course and the game saves on SIGTERM, with nothing in its output.
#           Beside them, waiting for the same first house-clock tick, a game from the default
#           folder is killed outright some seconds after it: its save on disk is the one that
#           tick wrote, whole, in the game's format.
set -euo pipefail
mode=$1 game=$(realpath "$2") defaults=$3 fill=$4 service=$(realpath "$5") builtin=$6 out=$7
# shellcheck source=tests/e2e/real-game-lib.sh
source "$(dirname "$0")/real-game-lib.sh"
# The save too, after the logs, when a check fails.
failed() {
  [[ -f "$work/game/MCI32.dll" ]] && echo "the game's save: $(cat "$work/game/MCI32.dll")" >&2
  fail "$@"
}

# A folder whose pet starts in alarm: learning (know) at 3 makes the first house-clock tick,
# a period after start, an alarm tick; with every habit at 0 the pet hardly ever goes to read.
game_folder() {
  "$fill" "$defaults" "$1" >/dev/null
  printf '50 50 50 50 50 50 50 50 3 50 0 0 0 0 0 0 0 0 0 0 330 335 1 1 420 3' >"$1/MCI32.dll"
}

start_xvfb

# The game's own top-level windows, topmost first: "ID NAME" per line.
windows() {
  xwininfo -root -children 2>/dev/null |
    awk -F'"' '/\("zibbo-nuffi" "ZIBBO NUFFI"\)/ {split($1, a, " "); print a[1], $2}'
}
window_id() { windows | awk -v n="$1" '{id = $1; $1 = ""; if (substr($0, 2) == n) {print id; exit}}'; }
above() { [[ $(windows | awk -v a="$1" -v b="$2" '$1 == a || $1 == b {print $1; exit}') == "$1" ]]; }
focused() { [[ $(xdotool getwindowfocus 2>/dev/null) == $(($1)) ]]; }
# The game's windows on screen, its open menus among them: their ids, sorted. A search that runs
# while some window comes or goes finds nothing at all (and still succeeds), so an empty answer
# fails, as does a display that could not be read: neither may pass for a window gone.
visible_windows() {
  local ids
  ids=$(xdotool search --all --onlyvisible --classname '^zibbo-nuffi$' 2>/dev/null | sort)
  [[ -n "$ids" ]] && echo "$ids"
}
# new_menu BEFORE: prints the id of a menu of the game on screen now that is not in BEFORE: a
# top-level window that bypasses the window manager (so does the tray icon, but inside the tray)
# and is not a tooltip (the tray's may come up as the pointer reaches it).
new_menu() {
  local now w info
  now=$(visible_windows) || return 1
  for w in $(comm -13 <(echo "$1") <(echo "$now")); do
    info=$(xwininfo -id "$w" -children -stats 2>/dev/null) || continue
    [[ "$info" == *'Override Redirect State: yes'* ]] || continue
    [[ "$info" =~ Parent\ window\ id:\ [x0-9a-f]+\ \(the\ root\ window\) ]] || continue
    xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q '_TOOLTIP' && continue
    echo "$w"
    return 0
  done
  return 1
}
# menu_gone ID: the menu is off the screen: its window unmapped or, as Qt does, destroyed. A
# display that could not be read says neither.
menu_gone() {
  local info
  info=$(xwininfo -id "$1" 2>&1) || true
  [[ "$info" == *'Map State: IsUnMapped'* || "$info" == *'No such window'* ]]
}
# menu_choice X Y BUTTON KEY...: clicks there and, once the menu it opens is on screen, picks
# from it with the keys. A busy machine may show the menu late, or give it the keyboard later
# still: keys sent before then are lost and the menu stays open. So the keys wait for the
# menu, and a menu the keys did not close is closed and opened again, as is one the click did
# not open. The menu is told by its window, not by how many windows there are.
menu_choice() {
  local x=$1 y=$2 button=$3 before menu
  shift 3
  for _ in 1 2 3; do
    # Both print only when they succeed, so waitfor's output is the answer.
    before=$(waitfor 5 visible_windows) || failed "the game's windows cannot be found"
    xdotool mousemove "$x" "$y" click "$button"
    menu=$(waitfor 5 new_menu "$before") || continue
    sleep 0.2
    xdotool key "$@"
    waitfor 3 menu_gone "$menu" && return 0
    xdotool key Escape
    waitfor 3 menu_gone "$menu" || failed "a menu at $x,$y stays open"
  done
  failed "could not pick from the menu at $x,$y"
}

# Only the lines a game under Xvfb always prints may be in its output.
quiet_log() {
  local noise
  noise=$(grep -v -e '^QStandardPaths: XDG_RUNTIME_DIR not set' "$1" || true)
  [[ -z "$noise" ]] || failed "the game wrote: $noise"
}
# new_game_save FOLDER: the save is a new game's. The folder's pet had every habit at 0 and its
# learning at 3; a new game sets the habits to 1 and the needs to 50. In the minute after it the
# pet may well go and do something, which moves its needs and the one habit, but it cannot bring
# a habit back to 0 nor learning down to 10.
new_game_save() {
  local numbers habit
  read -r -a numbers <"$1/MCI32.dll" || true  # the save ends without a line end
  ((numbers[8] > 10)) || return 1
  for habit in "${numbers[@]:10:10}"; do ((habit >= 1)) || return 1; done
}
in_alarm() { [[ -n $(xdotool search --all --pid "$1" --name '^ТРЕВОГА$' 2>/dev/null) ]]; }
ended_ok() {  # ended_ok PID: the game ends, with status 0
  wait_ended "$1"
  ((status == 0)) || failed "exit code $status"
}

if [[ "$mode" == silent ]]; then
  start_session_bus
  declare -A pid environment=(
    [no-bus]="DBUS_SESSION_BUS_ADDRESS=unix:path=$work/no-such-bus"
    [bus-unset]="-u DBUS_SESSION_BUS_ADDRESS"
    [no-service]="DBUS_SESSION_BUS_ADDRESS=$DBUS_SESSION_BUS_ADDRESS")
  cases=(no-bus bus-unset no-service)
  # With no address at all the D-Bus library forks to launch a bus. In a game built with the
  # sanitizers the child can then hang on the sanitizer allocator's lock, held by another of
  # the game's threads at the fork: that case is for the plain build.
  [[ ${ZIBBO_SANITIZED_GAME:-0} == 1 ]] && cases=(no-bus no-service)
  fill_folder "$defaults" "$fill" "$work/killed" >/dev/null
  spread_save "$defaults/MCI32.dll" "$work/killed/MCI32.dll"
  killed_started=$SECONDS
  start_game killed "$work/killed"
  killed=$game_pid
  # A moment in the first tick's half minute after it, not at its edge.
  kill_at=$((house_clock_period_seconds + 2 + RANDOM % 20))
  for case in "${cases[@]}"; do
    game_folder "$work/$case"
    read -r -a words <<<"${environment[$case]}"
    start_game "$case" "$work/$case" env "${words[@]}"
    pid[$case]=$game_pid
  done
  for case in "${cases[@]}"; do
    waitfor $((house_clock_period_seconds + 20)) in_alarm "${pid[$case]}" || failed "$case: the first house-clock tick brought no alarm"
  done
  sleep 1  # whatever the calls set off has had its time
  for case in "${cases[@]}"; do
    kill -0 "${pid[$case]}" 2>/dev/null || failed "$case: the game ended on its own"
    kill -TERM "${pid[$case]}"
    ended_ok "${pid[$case]}"
    saved_ok "$work/$case"
    quiet_log "$work/$case.log"
    echo "$case: alarm, saved: $(cat "$work/$case/MCI32.dll")"
  done
  wait_for_window "$killed" statistic
  sleep $((kill_at - (SECONDS - killed_started) > 0 ? kill_at - (SECONDS - killed_started) : 0))
  kill -KILL "$killed"
  wait "$killed" 2>/dev/null || true
  echo "killed after $((SECONDS - killed_started)) s"
  saved_ok "$work/killed"
  echo "saved on its own: $(cat "$work/killed/MCI32.dll")"
  exit 0
fi

[[ "$mode" == calls ]] || { echo "usage: $0 calls|silent ..." >&2; exit 2; }
start_session_bus
mkdir -p "$work/notes" "$out"
"$service" "$work/notes.log" "$work/notes" 2>"$work/service-errors.log" &
helper_pids+=($!)
waitfor 10 grep -qs '"ready"' "$work/notes.log" || failed "the fake notification service did not start"
trayer --edge top --align right --widthtype request --height 32 --transparent false \
  >/dev/null 2>&1 &
helper_pids+=($!)
waitfor 10 xwininfo -name panel >/dev/null 2>&1 || failed "no tray host"

game_folder "$work/game"
start_game game "$work/game"
wait_for_window "$game_pid" statistic
main=$(window_id "ZIBBO NUFFI")
statistic=$(window_id statistic)
[[ -n "$main" && -n "$statistic" ]] || failed "no main window"
read -r main_x main_y < <(xwininfo -id "$main" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF} END {print x, y}')

# The tray icon: the panel's right end, where trayer put it.
read -r panel_x panel_y panel_w panel_h < <(xwininfo -name panel | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF} /Width/ {w=$NF} /Height/ {h=$NF} END {print x, y, w, h}')
tray_shot() {  # tray_shot NAME: the panel, four times enlarged, into OUT_DIR
  import -window root "$work/screen.png"
  convert "$work/screen.png" -crop "${panel_w}x${panel_h}+${panel_x}+${panel_y}" +repage "$work/$1.png"
  convert "$work/$1.png" -filter point -resize 400% "$out/$1.png"
}
share() {  # share NAME FX: the share of the panel's pixels for which FX holds
  convert "$work/$1.png" -fx "$2" -format '%[fx:mean]' info:
}
# The pet's orange fur, and the alarm face's red with equal green and blue.
orange='r > 0.85 && g > 0.45 && g < 0.75 && b < 0.45'
alarm_red='r > g + 0.25 && abs(g - b) < 0.02'
# tray_shows FACE NAME: a shot of the tray named NAME, then whether it shows the pet's face
# (plain) or the alarm's (alarm). The tray redraws a moment after the game changes its icon.
tray_shows() {
  tray_shot "pet-calls-tray-$2"
  case $1 in
    plain) awk -v o="$(share "pet-calls-tray-$2" "$orange")" 'BEGIN {exit !(o > 0.05)}' ;;
    alarm) awk -v r="$(share "pet-calls-tray-$2" "$alarm_red")" -v o="$(share "pet-calls-tray-$2" "$orange")" \
      'BEGIN {exit !(r > 0.05 && o < 0.01)}' ;;
  esac
}
panel_width() { xwininfo -name panel | awk '/Width/ {print $NF}'; }
icon_in_tray() { (($(panel_width) >= 16)); }
waitfor 10 icon_in_tray || failed "the tray shows no icon"
waitfor 5 tray_shows plain plain || failed "the tray icon is not the pet's face"

# The first house-clock tick, a period after start: the alarm, while the statistics window is on top.
above "$statistic" "$main" || failed "the main window starts above the statistics window"
focused "$main" && failed "the main window is active from the start"
# A period, and a slow start.
waitfor $((3 * house_clock_period_seconds)) grep -q '"note":1,' "$work/notes.log" || failed "no notification"
note=$(grep '"note":1,' "$work/notes.log")
for part in '"app":"ZIBBO NUFFI"' '"icon":"zibbo-nuffi"' '"summary":"ТРЕВОГА"' \
  '"body":"Зиббо плохо, ему нужна ваша забота. Без неё через 24 мин 30 с игра закончится."' \
  '"actions":["default","показать"]' '"replaces":0' '"urgency":1'; do
  [[ "$note" == *"$part"* ]] || failed "the alarm notification lacks $part: $note"
done
picture=$(sed -n 's/.*"image":"\([^"]*\)".*/\1/p' <<<"$note")
[[ -n "$picture" ]] || failed "the alarm notification has no picture"
differing=$(compare -metric AE "$picture" "$builtin/face-64.png" null: 2>&1 || true)
[[ "$differing" == 0 ]] || failed "the notification's picture is not the pet's face ($differing pixels differ)"
id=$(sed -n 's/.*"id":\([0-9]*\).*/\1/p' <<<"$note")

waitfor 5 in_alarm "$game_pid" || failed "no alarm caption"
waitfor 5 tray_shows alarm alarm || failed "the tray icon is not grey and red in alarm"

# A click on the notification brings the main window up and gives it the keyboard.
dbus-send --session --dest=org.freedesktop.Notifications --type=method_call /control \
  net.zibbonuffi.FakeNotifications.InvokeAction "uint32:$id" string:default
waitfor 5 above "$main" "$statistic" || failed "the notification's click did not raise the main window"
waitfor 5 focused "$main" || failed "the notification's click did not activate the main window"
import -window root "$out/pet-calls-raised.png"

# files > new game from the menu: the next tick is good and withdraws the notification. The house
# clock saves the pet at every tick, so once a tick has passed the save tells whether the new game
# was chosen at all: if the menu closed without it (a choice lost on a busy machine), it is chosen
# again, once. A new game whose good tick withdrew nothing fails.
new_game_from_menu() {
  local try
  for try in 1 2; do
    menu_choice $((main_x + 18)) $((main_y + 10)) 1 Down Return
    waitfor 40 grep -q "\"closed\":$id" "$work/notes.log" && return 0
    new_game_save "$work/game" && failed "the alarm's end did not withdraw its notification"
    echo "try $try: files > new game was not chosen; the save: $(cat "$work/game/MCI32.dll")" >&2
  done
  failed "files > new game did not start a new game"
}
new_game_from_menu
caption_plain() { [[ -n $(xdotool search --all --pid "$1" --name '^ZIBBO NUFFI$' 2>/dev/null) ]]; }
waitfor 5 caption_plain "$game_pid" || failed "the caption stays in alarm"
waitfor 5 tray_shows plain after || failed "the tray icon stays in alarm"
(($(grep -c '"note"' "$work/notes.log") == 1)) || failed "more notifications than the alarm's: $(cat "$work/notes.log")"

# A click on the tray icon brings the main window up again.
icon_x=$((panel_x + panel_w - panel_h / 2)) icon_y=$((panel_y + panel_h / 2))
xdotool windowraise "$statistic"
waitfor 5 above "$statistic" "$main" || failed "could not put the statistics window on top"
xdotool mousemove "$icon_x" "$icon_y" click 1
waitfor 5 above "$main" "$statistic" || failed "a click on the tray did not raise the main window"

# quit from the tray's menu closes the main window the normal way: the game saves and ends.
menu_choice "$icon_x" "$icon_y" 3 Down Down Return
ended_ok "$game_pid"
saved_ok "$work/game"
new_game_save "$work/game" || failed "the save is not the new game's: $(cat "$work/game/MCI32.dll")"
quiet_log "$work/game.log"
[[ ! -s "$work/service-errors.log" ]] || failed "the service wrote: $(cat "$work/service-errors.log")"
echo "alarm notification $id, raised by its click, withdrawn by the good tick; saved: $(cat "$work/game/MCI32.dll")"
