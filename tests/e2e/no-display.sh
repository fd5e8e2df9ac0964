#!/usr/bin/env bash
# With no display the game prints one line saying what is missing and how to run it, and ends
# with a failure status, touching nothing in its folder.
# Usage: no-display.sh GAME
set -euo pipefail
game=$(realpath "$1")
# shellcheck source=tests/e2e/real-game-lib.sh
source "$(dirname "$0")/real-game-lib.sh"
free=$(free_display)

failures=0
# check NAME EXPECTED_TEXT ENV...: runs the game with exactly these display variables.
check() {
  local name=$1 expected=$2 output status
  shift 2
  mkdir "$work/$name"
  set +e
  output=$(cd "$work/$name" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
    -u XDG_SESSION_TYPE SDL_AUDIODRIVER=dummy "$@" "$game" 2>&1 </dev/null)
  status=$?
  set -e
  local lines
  lines=$(printf '%s\n' "$output" | wc -l)
  if [[ $status -ne 1 || $lines -ne 1 || "$output" != *"$expected"* || -n "$(find "$work/$name" -mindepth 1 -print -quit)" ]]; then
    echo "FAIL $name: status $status, $lines lines, folder: $(find "$work/$name" -mindepth 1 -printf '%f ')" >&2
    printf '%s\n' "$output" | head -20 | sed 's/^/  /' >&2
    failures=$((failures + 1))
  else
    echo "$name: $output"
  fi
}

check NoDisplaySet "neither DISPLAY nor WAYLAND_DISPLAY is set"
check XDisplayNobodyAnswers "cannot open the X display \":$free\"" DISPLAY=":$free"
check X11AskedWithoutDisplay "no X display is set (DISPLAY)" QT_QPA_PLATFORM=xcb
exit $(( failures > 0 ))
