#!/usr/bin/env bash
# The game's own files in trouble, for real: a write-protected level list plays; a missing map
# file is named in a box and the game then ends with a failure status; the session ending on a
# full disk saves nothing, says so and ends with a failure status, the last save whole.
# Usage: file-troubles.sh GAME DEFAULT_FOLDER FILL_SCRIPT
set -euo pipefail
game=$(realpath "$1") defaults=$2 fill=$3
# shellcheck source=tests/e2e/real-game-lib.sh
source "$(dirname "$0")/real-game-lib.sh"
start_xvfb

# wait_for_box PID: until the process shows a second window titled as the game: the box.
wait_for_box() {
  for _ in $(seq 300); do
    (( $(windows_of "$1" "ZIBBO NUFFI" | wc -l) >= 2 )) && return 0
    kill -0 "$1" 2>/dev/null || fail "the game ($1) ended without its box"
    sleep 0.1
  done
  fail "the game ($1) shows no box"
}

# A map file that is not there: the box names it; the game waits for the player, then ends.
fill_folder "$defaults" "$fill" "$work/nomap"
map=$(awk 'NR == 2 {print $1}' "$work/nomap/config.cfg" | sed 's|[\\]|/|g' | tr -d '\r')
rm "$work/nomap/$map"
start_game nomap "$work/nomap"
wait_for_box "$game_pid"
box=$(windows_of "$game_pid" "ZIBBO NUFFI" | while read -r id; do
  if xprop -id "$id" WM_TRANSIENT_FOR 2>/dev/null | grep -q 'window id'; then echo "$id"; fi
done | head -n1)
[[ -n "$box" ]] || fail "the box stands for no window"
xdotool windowfocus --sync "$box" key Return
wait_ended "$game_pid"
(( status != 0 )) || fail "the game closed by a missing map file ended with status 0"
[[ $(cat "$work/nomap/errorlog.log") == $'\n map config is not open' ]] ||
  fail "the log holds: $(od -c "$work/nomap/errorlog.log")"
is_game_save "$work/nomap/MCI32.dll" || fail "no close-time save"
echo "missing map file: box shown, exit status $status"

if [[ $(id -u) -ne 0 ]]; then
  echo "not root: a folder of another user and a small disk are not tried"
  exit 77
fi

# A game folder of another user, the level list write-protected: the game plays and saves.
fill_folder "$defaults" "$fill" "$work/shared"
spread_save "$defaults/MCI32.dll" "$work/shared/MCI32.dll"
chown -R root:root "$work/shared"
chmod -R a+rX,go-w "$work/shared"
chmod 666 "$work/shared/MCI32.dll"
chmod 444 "$work/shared/config.cfg"
start_game shared "$work/shared" setpriv --reuid=65534 --regid=65534 --clear-groups
wait_for_window "$game_pid" "statistic"
stop_game "$game_pid"
(( status == 0 )) || fail "the game on a write-protected level list ended with status $status"
saved_ok "$work/shared"
echo "write-protected level list: played and saved"

# The session ends while the disk is full: no one to ask; the save is tried, the failure said,
# and the status is a failure. The last save stays whole.
disk="$work/disk"
mkdir "$disk"
size=$(( $(du -sb "$defaults" | cut -f1) + 4 * 1024 * 1024 ))
if ! mount -t tmpfs -o "size=$size" tmpfs "$disk" 2>/dev/null; then
  echo "no small disk can be mounted here"
  exit 77
fi
on_exit "umount -l '$disk' 2>/dev/null"
fill_folder "$defaults" "$fill" "$disk/game"
start_game full "$disk/game"
wait_for_window "$game_pid" "statistic"
before=$(cat "$disk/game/MCI32.dll")
dd if=/dev/zero of="$disk/filler" bs=64k 2>/dev/null || true
stop_game "$game_pid"
(( status != 0 )) || fail "the game that could not save ended with status 0"
grep -q "the game ends without its last progress" "$work/full.log" || fail "nothing said of the lost save"
[[ $(cat "$disk/game/MCI32.dll") == "$before" ]] || fail "the last save changed"
echo "session ending on a full disk: said, exit status $status, the last save whole"
