#!/usr/bin/env bash
# The game as a screen reader sees it, played with the keyboard alone: the real game under Xvfb
# with an accessibility bus of its own, and an AT-SPI client that walks its tree, hears its
# announcements and presses keys (no pointer event at all). The save afterwards holds the
# praise the keys gave, as the statistics bars showed it.
# Usage: screen-reader-under-xvfb.sh GAME DEFAULT_FOLDER FILL_SCRIPT
set -euo pipefail
game=$(realpath "$1") defaults=$2 fill=$3
here=$(dirname "$(realpath "$0")")
# shellcheck source=tests/e2e/real-game-lib.sh
source "$here/real-game-lib.sh"

python=/usr/bin/python3
"$python" -c 'import pyatspi' 2>/dev/null || { echo "SKIP: no python3-pyatspi"; exit 77; }
launcher=/usr/libexec/at-spi-bus-launcher
[[ -x "$launcher" ]] || { echo "SKIP: no at-spi2-core"; exit 77; }

start_xvfb

# A session bus of our own, and the accessibility bus on it. A screen reader switches the bus's
# IsEnabled on through the desktop's settings, which this bare session has not: the game is told
# instead, with Qt's own switch.
start_session_bus
"$launcher" --launch-immediately >"$work/a11y-bus.log" 2>&1 &
helper_pids+=($!)
a11y_bus() {
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
    >/dev/null 2>&1
}
waitfor 20 a11y_bus || fail "the accessibility bus did not start"

folder="$work/game"
mkdir -p "$folder"
fill_folder "$defaults" "$fill" "$folder" >/dev/null
# Every need fine but one, near the edge: the first house-clock tick raises the alarm.
printf '50 50 50 50 50 50 50 50 3 50 1 1 1 1 1 1 1 1 1 1 330 335 1 1 420 3' >"$folder/MCI32.dll"
start_game game "$folder" env QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
pid=$game_pid
wait_for_window "$pid" "ZIBBO NUFFI"

"$python" "$here/screen-reader-client.py" "$pid" "$work/heard.json" >"$work/client.log" 2>&1 ||
  fail "the screen reader's run: $(cat "$work/client.log")"
cat "$work/client.log"

stop_game "$pid"
((status == 0)) || fail "the game ended with $status"
saved_ok "$folder"
read -r -a saved <"$folder/MCI32.dll" || true
# The habits, in the save's order, as the statistics bars showed them after the praise: the
# praise is the only change the keys made to them while the bath ran.
bars=$("$python" -c 'import json, sys
print(int(json.load(open(sys.argv[1], encoding="utf-8"))["bars_after_praise"]["чистота: желание"]))' \
  "$work/heard.json")
((saved[14] == bars)) || fail "the save holds the bath's habit ${saved[14]}, the bars showed $bars"
echo "saved: ${saved[*]}"
