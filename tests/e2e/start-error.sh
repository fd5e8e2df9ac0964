#!/usr/bin/env bash
# An error at start-up is shown in a message box; once the player closes it the game ends with
# a failure status. The error here: the folder the game was started in is gone.
# Usage: start-error.sh GAME
set -euo pipefail
game=$(realpath "$1")
# shellcheck source=tests/e2e/real-game-lib.sh
source "$(dirname "$0")/real-game-lib.sh"
start_xvfb

mkdir "$work/gone"
# The prefix runs in the folder, just before the game: it takes the folder away from under it.
# shellcheck disable=SC2016  # expanded by that shell
start_game gone "$work/gone" sh -c 'rmdir "$PWD" && exec "$0"'
wait_for_window "$game_pid" "ZIBBO NUFFI"
[[ -z "$(windows_of "$game_pid" "statistic")" ]] || fail "the game opened its windows"

# The player closes the box with Enter.
box=$(windows_of "$game_pid" "ZIBBO NUFFI" | head -n1)
xdotool windowfocus --sync "$box" key Return
wait_ended "$game_pid"
((status == 1)) || fail "exit status $status after a failed start"
echo "failed start: box shown, exit status $status"
