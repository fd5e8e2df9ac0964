# shellcheck shell=bash
# Some of what it sets is for the scripts that source it; $game is theirs.
# shellcheck disable=SC2034,SC2154
# The steps every run of the real game shares, for the tests in tests/e2e and the scripts in
# bench/ and packaging/: a work folder, an X display, a sound sink, a session bus, the game
# started and stopped, its save checked. Source it; it sets an EXIT trap that ends every
# process it started and removes the work folder (add more with on_exit).
#
# Waits are on conditions, polled every tenth of a second up to a bound, never on the clock
# alone.

# The house clock's period (30 s), read from the game's own constant: the game saves on its own
# and judges the pet's needs at each tick.
read_house_clock_period() {
  local header ms
  header=$(dirname "${BASH_SOURCE[0]}")/../../core/HouseClock.h
  ms=$(sed -n "s/.*intervalMs = \([0-9']*\);.*/\1/p" "$header" | tr -d "'")
  [[ $ms =~ ^[0-9]+$ ]] || { echo "no house-clock period in $header" >&2; exit 1; }
  echo $((ms / 1000))
}
house_clock_period_seconds=$(read_house_clock_period)
readonly house_clock_period_seconds

work=$(mktemp -d)
chmod 755 "$work"  # a game run as another user must reach its folder inside
game_pids=()    # killed outright at the end
helper_pids=()  # the display, the bus, the sink and the like: told to end, last started first
exit_steps=()   # commands run at the end before the processes are ended
cleanup() {
  local pid i
  for ((i = ${#exit_steps[@]} - 1; i >= 0; i--)); do eval "${exit_steps[i]}" || true; done
  for pid in "${game_pids[@]}"; do kill -KILL "$pid" 2>/dev/null || true; done
  for ((i = ${#helper_pids[@]} - 1; i >= 0; i--)); do kill "${helper_pids[i]}" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
# on_exit COMMAND: a command (one string) the end runs, the last added first.
on_exit() { exit_steps+=("$1"); }

# Each log in the work folder, its lines named by it, after the failure.
fail() {
  echo "FAIL: $*" >&2
  local log
  for log in "$work"/*.log; do [[ -f "$log" ]] && sed "s|^|$(basename "$log" .log): |" "$log" >&2; done
  exit 1
}

# waitfor SECONDS COMMAND...: true once the command succeeds, false if it has not in time.
waitfor() {
  local tenths=$(($1 * 10)) t
  shift
  for ((t = 0; t < tenths; t++)); do "$@" && return 0; sleep 0.1; done
  return 1
}

# as_root COMMAND...: as root, directly or through sudo without a password; false if neither.
as_root() {
  if [[ $(id -u) -eq 0 ]]; then "$@"
  elif command -v sudo >/dev/null && sudo -n true 2>/dev/null; then sudo "$@"
  else return 1
  fi
}

# A display of our own. The server picks a free number itself and writes it once it accepts
# clients there (-displayfd): numbers held by other servers, even ones that show only through
# their abstract sockets from another file-system view, are skipped, and two runs starting at
# once cannot both take one number. The server must not reset when its last client leaves
# (-noreset): the runs look at the display with short-lived clients while a game starts, and a
# game connecting while the server resets behind one of them loses its connection before its
# first window and ends saying it cannot open the display. The descriptor the number comes
# through is the server's alone: nothing else started here inherits it.
start_xvfb() {
  Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset 3>"$work/xvfb-display" \
    >/dev/null 2>&1 &
  helper_pids+=($!)
  waitfor 10 test -s "$work/xvfb-display" || fail "Xvfb did not start"
  DISPLAY=":$(head -n1 "$work/xvfb-display")"
  export DISPLAY
}

# free_display: prints a display number no X server answers on, not even one seen only through
# its abstract socket.
free_display() {
  local free=4242
  while [[ -e /tmp/.X11-unix/X$free || -e /tmp/.X$free-lock ]] ||
    grep -q "/tmp/.X11-unix/X$free\$" /proc/net/unix 2>/dev/null; do
    free=$((free + 1))
  done
  echo "$free"
}

# A session bus of our own; its address goes to DBUS_SESSION_BUS_ADDRESS, and from there to
# every game started after.
start_session_bus() {
  dbus-daemon --session --nofork --print-address=3 3>"$work/bus-address" 2>/dev/null &
  helper_pids+=($!)
  waitfor 10 test -s "$work/bus-address" || fail "dbus-daemon did not start"
  DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$work/bus-address")
  export DBUS_SESSION_BUS_ADDRESS
}

# The session bus the games are given: ours, else an address where none answers. Left unset,
# the D-Bus library would launch a bus from the X display, forking inside a game of many
# threads and leaving a bus daemon behind.
session_bus() { echo "${DBUS_SESSION_BUS_ADDRESS:-unix:path=$work/no-session-bus}"; }

# start_null_sink NAME RATE: a PulseAudio server of our own whose default sink, NAME, plays
# into nothing at RATE Hz; its monitor, NAME.monitor, records what was played. False when
# PulseAudio is missing and cannot be installed (as root or through sudo).
start_null_sink() {
  local name=$1 rate=$2
  if ! { command -v pulseaudio && command -v pactl; } >/dev/null; then
    echo "installing pulseaudio for the null sink" >&2
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
      pulseaudio pulseaudio-utils >/dev/null 2>&1 || return 1
  fi
  [[ -d $work/runtime ]] || mkdir -m 700 "$work/runtime"
  export XDG_RUNTIME_DIR=$work/runtime PULSE_RUNTIME_PATH=$work/runtime/pulse
  unset PULSE_SERVER
  HOME=$work/runtime pulseaudio -n --daemonize=no --exit-idle-time=-1 \
    --log-target=file:"$work/pulse.log" -L module-native-protocol-unix \
    -L "module-null-sink sink_name=$name rate=$rate" >/dev/null 2>&1 &
  helper_pids+=($!)
  waitfor 10 pactl info >/dev/null 2>&1 || fail "PulseAudio did not start"
  pactl set-default-sink "$name"
}

# fill_folder DEFAULTS FILL_SCRIPT FOLDER: a game folder of the default files.
fill_folder() { "$2" "$1" "$3"; }

# start_game NAME FOLDER [COMMAND PREFIX...]: starts the game ($game) in FOLDER under X, its
# output in $work/NAME.log; sets game_pid. Sound goes to SDL's dummy driver unless
# SDL_AUDIODRIVER says otherwise. A prefix of env can change or remove any of its variables.
start_game() {
  local name=$1 folder=$2
  shift 2
  (cd "$folder" && DBUS_SESSION_BUS_ADDRESS=$(session_bus) \
    SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} QT_QPA_PLATFORM=xcb exec "$@" "$game") \
    >"$work/$name.log" 2>&1 &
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

# How long a game may take to end: it saves and closes its sound first, and a game built with
# the sanitizers checks its memory as it ends, slowly on a busy machine.
readonly end_wait_seconds=30

# gone PID: the process has ended.
gone() { ! kill -0 "$1" 2>/dev/null; }

# wait_ended PID: until the game has ended, failing if it has not in time; sets status to its
# exit status.
wait_ended() {
  local pid=$1
  waitfor "$end_wait_seconds" gone "$pid" || fail "the game ($pid) did not end"
  if wait "$pid"; then status=0; else status=$?; fi
}

# stop_game PID: SIGTERM, as logging out does; sets status to the game's exit status.
stop_game() {
  kill -TERM "$1"
  wait_ended "$1"
}

# A save in the game's own format: 26 numbers on one line, ending with the last digit.
is_game_save() {
  local text
  text=$(cat "$1") || return 1
  [[ "$text" =~ ^-?[0-9]+(\ -?[0-9]+){25}$ ]] && [[ $(tail -c1 "$1") =~ [0-9] ]]
}

# saved_ok FOLDER: the save in the game's format, and no error logged.
saved_ok() {
  is_game_save "$1/MCI32.dll" || fail "save not in the game's format: '$(cat "$1/MCI32.dll")'"
  [[ ! -e "$1/errorlog.log" ]] || fail "errors logged: $(cat "$1/errorlog.log")"
}

# The default save with its numbers one to a line: only a save the game writes is on one line.
spread_save() { tr ' ' '\n' <"$1" >"$2.new" && echo >>"$2.new" && mv "$2.new" "$2"; }

# Everything in a folder, names, sizes, times and contents, to see that nothing changed.
folder_snapshot() {
  (cd "$1" && find . -printf '%p %s %T@ %m\n' | sort && find . -type f -exec md5sum {} + | sort)
}
