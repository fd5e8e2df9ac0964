#!/usr/bin/env bash
# Saves where players keep them: through a symbolic link, which stays a link; and, as another
# user, in a folder that user cannot add files to, with the save and the level list writable.
# Usage: odd-save-places.sh GAME DEFAULT_FOLDER FILL_SCRIPT
set -euo pipefail
game=$(realpath "$1") defaults=$2 fill=$3
# shellcheck source=tests/e2e/real-game-lib.sh
source "$(dirname "$0")/real-game-lib.sh"
start_xvfb

# The save is a link to a file kept elsewhere.
fill_folder "$defaults" "$fill" "$work/linked"
mkdir "$work/saves"
spread_save "$defaults/MCI32.dll" "$work/saves/pet.sav"
rm "$work/linked/MCI32.dll"
ln -s ../saves/pet.sav "$work/linked/MCI32.dll"
start_game linked "$work/linked"
wait_for_window "$game_pid" "statistic"
stop_game "$game_pid"
(( status == 0 )) || fail "the game ended with status $status"
[[ -L "$work/linked/MCI32.dll" && $(readlink "$work/linked/MCI32.dll") == ../saves/pet.sav ]] \
  || fail "the save is no longer the player's link"
is_game_save "$work/saves/pet.sav" || fail "the linked save was not written: '$(cat "$work/saves/pet.sav")'"
[[ -z "$(find "$work/saves" "$work/linked" -name '*.tmp')" ]] || fail "a temporary file was left"
[[ ! -e "$work/linked/errorlog.log" ]] || fail "errors logged: $(cat "$work/linked/errorlog.log")"
echo "saved through the link: $(cat "$work/saves/pet.sav")"

# A folder owned by another user; the player may write the save and the level list only.
if [[ $(id -u) -ne 0 ]]; then
  echo "not root: the folder of another user is not tried"
  exit 77
fi
fill_folder "$defaults" "$fill" "$work/theirs"
spread_save "$defaults/MCI32.dll" "$work/theirs/MCI32.dll"
chown -R root:root "$work/theirs"
chmod -R a+rX,go-w "$work/theirs"
chmod 666 "$work/theirs/MCI32.dll" "$work/theirs/config.cfg"
start_game theirs "$work/theirs" setpriv --reuid=65534 --regid=65534 --clear-groups
wait_for_window "$game_pid" "statistic"
stop_game "$game_pid"
(( status == 0 )) || fail "the game ended with status $status"
is_game_save "$work/theirs/MCI32.dll" || fail "the save was not written: '$(cat "$work/theirs/MCI32.dll")'"
[[ $(stat -c '%U %a' "$work/theirs/MCI32.dll") == "root 666" ]] || fail "the save was replaced"
grep -q "save is not open" "$work/theirs.log" && fail "the save failed"
echo "saved in place in another user's folder: $(cat "$work/theirs/MCI32.dll")"
