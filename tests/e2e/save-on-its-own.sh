#!/usr/bin/env bash
# The game saves on its own at every house-clock tick: killed outright after the first tick, its
# save on disk holds the game as that tick left it, in the game's format.
# Usage: save-on-its-own.sh GAME DEFAULT_FOLDER FILL_SCRIPT
set -euo pipefail
game=$(realpath "$1") defaults=$2 fill=$3
# shellcheck source=tests/e2e/real-game-lib.sh
source "$(dirname "$0")/real-game-lib.sh"
start_xvfb

fill_folder "$defaults" "$fill" "$work/game"
spread_save "$defaults/MCI32.dll" "$work/game/MCI32.dll"
started=$SECONDS
start_game game "$work/game"
wait_for_window "$game_pid" "statistic"

# A moment in the first tick's half minute after it, not at its edge.
sleep $((house_clock_period_seconds + 2 + RANDOM % 20 - (SECONDS - started)))
kill -KILL "$game_pid"
wait "$game_pid" 2>/dev/null || true
echo "killed after $((SECONDS - started)) s"

saved_ok "$work/game"
echo "saved on its own: $(cat "$work/game/MCI32.dll")"
