# SPDX-License-Identifier: GPL-3.0-or-later
# A private X server and the trainer on it, for the shell tests; the X
# session itself comes from tests/support/x_session.sh, and only the processes
# started here are ended, each by its own process id. Needs make_scratch
# (checks.sh) first. The tools it calls must be there: without one the test
# fails, naming its package.
require_tools Xvfb:xvfb xdpyinfo:x11-utils xdotool:xdotool xwininfo:x11-utils import:imagemagick
source "$(dirname "${BASH_SOURCE[0]}")/../support/x_session.sh"

end_started() {
  x_session_end
  rm -rf "$scratch"
}
trap end_started EXIT

# Calls the command until it succeeds; false after a generous limit.
wait_for() { x_session_wait "$@"; }

start_x_server() {  # screen size, e.g. 1600x1200
  x_session_start "$1" "$scratch/xvfb.log" || { cat "$scratch/xvfb.log" >&2; return 1; }
  wait_for xdpyinfo >/dev/null 2>&1 || return 1
  # The pointer starts amid the screen, where it would hover over a button.
  wait_for xdotool mousemove "${1%x*}" "${1#*x}"
}

# On this kind of busy machine a connection to the X server now and then
# fails at once ("unable to open display"), for any client: X tools are
# called through wait_for, which tries again, and a trainer that could not
# connect is started again (see start_trainer_with_window).

# Starts the trainer in the background with the given environment settings;
# its pid in $trainer_pid, its output in $scratch/trainer.log.
start_trainer() {  # program [NAME=value ...]
  local program=$1
  shift
  env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY -u XDG_SESSION_TYPE ALSOFT_DRIVERS=null "$@" "$program" >"$scratch/trainer.log" 2>&1 </dev/null &
  trainer_pid=$!
  x_session_pids+=("$trainer_pid")
}

stop_trainer() {
  kill "$trainer_pid" 2>/dev/null && wait "$trainer_pid" 2>/dev/null
  return 0
}

trainer_ended() { ! kill -0 "$trainer_pid" 2>/dev/null; }

# Starts the trainer (arguments as for start_trainer) until its window of
# width x height shows, in $window; false when it does not, for another reason
# than a failed connection to the X server, or after a few tries.
start_trainer_with_window() {  # width height program [NAME=value ...]
  local width=$1 height=$2 attempt
  shift 2
  for ((attempt = 0; attempt < 5; attempt++)); do
    start_trainer "$@"
    wait_for eval 'find_window "$width" "$height" || trainer_ended'
    find_window "$width" "$height" && return 0
    trainer_ended || return 1
    grep -q "could not connect to display" "$scratch/trainer.log" || return 1
    wait "$trainer_pid" 2>/dev/null
  done
  return 1
}

# The id of a viewable window of the trainer that is width x height, in $window.
find_window() {  # width height
  local id size
  for id in $(xdotool search --onlyvisible --pid "$trainer_pid" 2>/dev/null); do
    size=$(xwininfo -id "$id" 2>/dev/null | awk '/^  Width:/ { w = $2 } /^  Height:/ { h = $2 } END { print w "x" h }')
    if [[ $size == "$1x$2" ]]; then
      window=$id
      return 0
    fi
  done
  return 1
}

# A screenshot of the window once it has stopped changing: two captures in a
# row are alike (a window may still be drawing when it is first mapped).
settled_screenshot() {  # window path
  local previous=$scratch/previous.png
  wait_for import -window "$1" "png:$previous" 2>/dev/null || return 1
  local tries
  for ((tries = 0; tries < 100; tries++)); do
    wait_for import -window "$1" "png:$2" 2>/dev/null || return 1
    # A window not drawn yet is one flat colour.
    if [[ $(compare -metric AE "$previous" "$2" null: 2>&1) == 0 &&
          $(convert "$2" -format '%[fx:standard_deviation > 0.02]' info:) == 1 ]]; then
      return 0
    fi
    cp "$2" "$previous"
  done
  return 1
}
