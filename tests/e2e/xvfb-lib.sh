# Shared steps of the runs of the real game in a real X server. Source it, then call start_xvfb.
# Every game started with start_game is killed and every work folder removed at the end.

work=$(mktemp -d)
chmod 755 "$work"  # a game run as another user must reach its folder inside
xvfb_pid=
game_pids=()
cleanup() {
  local pid
  for pid in "${game_pids[@]}"; do kill -KILL "$pid" 2>/dev/null || true; done
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  local log
  for log in "$work"/*.log; do [[ -f "$log" ]] && sed "s|^|$(basename "$log" .log): |" "$log" >&2; done
  exit 1
}

# A display of our own. The server picks a free number itself and writes it once it accepts
# clients there (-displayfd): numbers held by other servers, even ones that show only through
# their abstract sockets from another file-system view, are skipped, and two runs starting at
# once cannot both take one number. The server must not reset when its last client leaves
# (-noreset): the runs look at the display with short-lived clients while a game starts, and a
# game connecting while the server resets behind one of them loses its connection before its
# first window and ends saying it cannot open the display.
start_xvfb() {
  Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset 3>"$work/xvfb-display" \
    >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do
    if [[ -s "$work/xvfb-display" ]]; then
      export DISPLAY=":$(head -n1 "$work/xvfb-display")"
      return 0
    fi
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
  done
  fail "Xvfb did not start"
}

# fill_folder DEFAULTS FILL_SCRIPT FOLDER: a game folder of the default files.
fill_folder() { "$2" "$1" "$3"; }

# The session bus the games are given: the test's own, else an address where none answers.
# Left unset, the D-Bus library would launch a bus from the X display, forking inside a game
# of many threads and leaving a bus daemon behind.
session_bus() { echo "${DBUS_SESSION_BUS_ADDRESS:-unix:path=$work/no-session-bus}"; }

# start_game NAME FOLDER [COMMAND PREFIX...]: starts the game in FOLDER, its output in
# $work/NAME.log; sets game_pid.
start_game() {
  local name=$1 folder=$2
  shift 2
  (cd "$folder" && DBUS_SESSION_BUS_ADDRESS=$(session_bus) SDL_AUDIODRIVER=dummy \
    QT_QPA_PLATFORM=xcb exec "$@" "$game") >"$work/$name.log" 2>&1 &
  game_pid=$!
  game_pids+=("$game_pid")
}

# The ids of the windows with this title that belong to the process.
windows_of() {
  local pid=$1 title=$2 id
  for id in $(xwininfo -root -tree 2>/dev/null | grep -F "\"$title\":" | awk '{print $1}'); do
    xprop -id "$id" _NET_WM_PID 2>/dev/null | grep -q "= $pid\$" && echo "$id"
  done
}

# wait_for_window PID TITLE: until the process shows it, failing if the process ends first.
wait_for_window() {
  local pid=$1 title=$2
  for _ in $(seq 300); do
    [[ -n "$(windows_of "$pid" "$title")" ]] && return 0
    kill -0 "$pid" 2>/dev/null || fail "the game ($pid) ended before showing \"$title\""
    sleep 0.1
  done
  fail "the game ($pid) shows no \"$title\""
}

# How long a game may take to end on SIGTERM: it saves and closes its sound first, and a game
# built with the sanitizers checks its memory as it ends, slowly on a busy machine.
readonly end_wait_tenths=300

# stop_game PID: SIGTERM, as logging out does; sets status to the game's exit status.
stop_game() {
  local pid=$1
  kill -TERM "$pid"
  for _ in $(seq "$end_wait_tenths"); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$pid" 2>/dev/null && fail "the game ($pid) did not end on SIGTERM"
  wait "$pid" && status=0 || status=$?
}

# A save in the game's own format: 26 numbers on one line, ending with the last digit.
is_game_save() {
  local text
  text=$(cat "$1") || return 1
  [[ "$text" =~ ^-?[0-9]+(\ -?[0-9]+){25}$ ]] && [[ $(tail -c1 "$1") =~ [0-9] ]]
}

# The default save with its numbers one to a line: only a save the game writes is on one line.
spread_save() { tr ' ' '\n' < "$1" > "$2.new" && echo >> "$2.new" && mv "$2.new" "$2"; }

# Everything in a folder, names, sizes, times and contents, to see that nothing changed.
folder_snapshot() {
  (cd "$1" && find . -printf '%p %s %T@ %m\n' | sort && find . -type f -exec md5sum {} + | sort)
}
