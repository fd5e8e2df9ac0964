#!/usr/bin/env bash
# A second game on a folder a game is playing in is told so and leaves the folder alone; a game
# in another folder plays beside it; a game killed outright leaves no lock that keeps the next
# one out.
# Usage: second-game.sh GAME DEFAULT_FOLDER FILL_SCRIPT
set -euo pipefail
game=$(realpath "$1") defaults=$2 fill=$3
# shellcheck source=tests/e2e/real-game-lib.sh
source "$(dirname "$0")/real-game-lib.sh"
start_xvfb

fill_folder "$defaults" "$fill" "$work/one"
fill_folder "$defaults" "$fill" "$work/two"

started=$SECONDS
start_game first "$work/one"
first=$game_pid
wait_for_window "$first" "statistic"
before=$(folder_snapshot "$work/one")

start_game second "$work/one"
second=$game_pid
wait_for_window "$second" "ZIBBO NUFFI"  # the message box
# Its terminal says why once it has chosen not to play: it opens no window of its own after.
waitfor 10 grep -q "already running" "$work/second.log" || fail "the second game said nothing on its terminal"
[[ -z "$(windows_of "$second" "statistic")" ]] || fail "the second game opened its windows"
kill -0 "$second" 2>/dev/null || fail "the second game ended without waiting for the player"
stop_game "$second"  # closes the box as the player's session ending would
(( status != 0 )) || fail "the second game ended with status 0"
# The first game saves on its own at its first house-clock tick, a period after its start: only
# a check that ends before then can hold the save to the same bytes.
if ((SECONDS - started < house_clock_period_seconds - 2)); then
  [[ "$(folder_snapshot "$work/one")" == "$before" ]] || fail "the second game touched the folder"
else
  [[ "$(folder_snapshot "$work/one" | grep -v MCI32)" == "$(grep -v MCI32 <<<"$before")" ]] \
    || fail "the second game touched the folder"
fi
echo "second game on the folder: told, status $status, folder untouched"

start_game beside "$work/two"
beside=$game_pid
wait_for_window "$beside" "statistic"
kill -0 "$first" 2>/dev/null || fail "the first game ended"
echo "a game in another folder plays beside the first"

kill -KILL "$first"
wait "$first" 2>/dev/null || true
start_game after "$work/one"
after=$game_pid
wait_for_window "$after" "statistic"
echo "after the first game was killed, the next one plays in its folder"

for pid in "$beside" "$after"; do
  stop_game "$pid"
  (( status == 0 )) || fail "a game ended with status $status"
done
