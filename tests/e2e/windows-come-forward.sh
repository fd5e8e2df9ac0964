#!/usr/bin/env bash
# Under a real window manager (openbox), each window the main menu shows comes to the front and
# takes the focus, whether it was hidden, minimised or covered by the main window: the stacking
# order (_NET_CLIENT_LIST_STACKING) and the active window (_NET_ACTIVE_WINDOW) say so.
# Usage: windows-come-forward.sh GAME DEFAULT_FOLDER FILL_SCRIPT
set -euo pipefail
game=$(realpath "$1") defaults=$2 fill=$3
# shellcheck source=tests/e2e/real-game-lib.sh
source "$(dirname "$0")/real-game-lib.sh"
start_xvfb

openbox --sm-disable >"$work/openbox.log" 2>&1 &
helper_pids+=($!)
wm_up() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
waitfor 30 wm_up || fail "openbox did not start"

fill_folder "$defaults" "$fill" "$work/game"
start_game game "$work/game"
wait_for_window "$game_pid" "ZIBBO NUFFI"
wait_for_window "$game_pid" "statistic"
# The main window: of the windows with its title (Qt's own leader window has it too), the
# one on screen.
for id in $(windows_of "$game_pid" "ZIBBO NUFFI"); do
  xwininfo -id "$id" | grep -q IsViewable && main=$((id))
done
[[ -n "${main:-}" ]] || fail "the main window is not on screen"

client_of() { local id; id=$(windows_of "$game_pid" "$1" | head -n1); [[ -n "$id" ]] && echo $((id)); }
active() { [[ $(xprop -root _NET_ACTIVE_WINDOW 2>/dev/null | awk '{print $NF}') =~ ^0x ]] &&
  (( $(xprop -root _NET_ACTIVE_WINDOW | awk '{print $NF}') == $1 )); }
# The window is the topmost of the clients the window manager stacks.
on_top() {
  local top
  top=$(xprop -root _NET_CLIENT_LIST_STACKING 2>/dev/null | awk -F', ' '{print $NF}' | awk '{print $NF}')
  [[ "$top" =~ ^0x ]] && (( top == $1 ))
}
minimised() { xprop -id "$1" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_HIDDEN; }
shown() { xwininfo -id "$1" 2>/dev/null | grep -q IsViewable; }
not_shown() { ! shown "$1"; }
popup_open() {
  local w
  for w in $(xdotool search --all --onlyvisible --classname '^zibbo-nuffi$' 2>/dev/null); do
    xwininfo -id "$w" 2>/dev/null | grep -q 'Override Redirect State: yes' &&
      ! xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _TOOLTIP && return 0
  done
  return 1
}
no_popup() { ! popup_open; }

# menu KEY...: opens "files" with a click on the menu bar's first entry, then moves along the
# bar and into its menus with the keys (a menu opened so has its first item chosen). A busy machine may open the menu late: the keys wait for
# it, and a try that changed nothing is made again.
menu() {
  local x y
  read -r x y < <(xwininfo -id "$main" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF} END {print x + 12, y + 8}')
  for _ in 1 2 3; do
    xdotool mousemove "$x" "$y" click 1
    waitfor 5 popup_open || continue
    sleep 0.2
    xdotool key "$@"
    waitfor 3 no_popup && return 0
    xdotool key Escape Escape Escape
    waitfor 3 no_popup || fail "a menu stays open"
  done
  fail "the menu bar did not open"
}

# shows_in_front TITLE KEY...: the menu item shows the window on top, active and not minimised.
shows_in_front() {
  local title=$1 id
  shift
  menu "$@"
  waitfor 10 client_of "$title" >/dev/null || fail "\"$title\" was not shown"
  id=$(client_of "$title")
  waitfor 10 active "$id" || fail "\"$title\" did not take the focus ($how)"
  waitfor 5 on_top "$id" || fail "\"$title\" is not on top ($how)"
  minimised "$id" && fail "\"$title\" is still minimised ($how)"
  shown "$id" || fail "\"$title\" is not on screen ($how)"
  echo "$title: in front and active ($how)"
}
cover() {  # the main window over the window, as a click on the house would put it
  timeout 10 xdotool windowactivate --sync "$main" || true
  waitfor 5 active "$main" || fail "the main window did not come forward"
  waitfor 5 on_top "$main" || fail "the main window is not on top"
}

declare -A keys=(
  [statistic]="Right Right Return"
  [menu]="Right Right Right Return"
  [about]="Right Return"
  [help]="Right Down Return"
)
for title in about help menu statistic; do
  read -r -a k <<<"${keys[$title]}"
  if [[ $title == statistic ]]; then
    id=$(client_of statistic)
    wmctrl -i -c "$id"
    waitfor 10 not_shown "$id" || fail "the statistics window did not close"
  fi
  how=hidden
  cover
  shows_in_front "$title" "${k[@]}"
  how=covered
  cover
  shows_in_front "$title" "${k[@]}"
  how=minimised
  id=$(client_of "$title")
  timeout 10 xdotool windowminimize --sync "$id" || true
  waitfor 5 minimised "$id" || fail "\"$title\" could not be minimised"
  cover
  shows_in_front "$title" "${k[@]}"
done

stop_game "$game_pid"
(( status == 0 )) || fail "exit code $status"
