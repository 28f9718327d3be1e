#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The trainer at the user's limit of processes and threads (RLIMIT_NPROC,
# which counts both): every thread and process it starts may fail to start,
# and it goes on, saying what could not be done.
#   resource_limits_test.sh <veldaran3-trainer>
# The trainer runs as a user of its own (root is not held to the limit, and
# the limit counts every process and thread of the user).
set -uo pipefail
here=$(dirname "$0")
source "$here/../packaging/checks.sh"
make_scratch
source "$here/../packaging/x_server.sh"
program=$1

if [[ $(id -u) -ne 0 ]]; then
  echo "running the trainer as a user of its own needs root"
  exit 77
fi
require_tools prlimit:util-linux setpriv:util-linux
# A user id no one else runs processes as, so that the limit counts the
# trainer alone.
user=$((61000 + $$ % 4000))
chmod 755 "$scratch"
mkdir -m 700 "$scratch/runtime"
chown "$user" "$scratch/runtime"
# The browser: records what it was asked to open.
mkdir -m 755 "$scratch/browser"
cat >"$scratch/browser/xdg-open" <<SCRIPT
#!/bin/sh
printf '%s\n' "\$1" >>"$scratch/runtime/opened"
SCRIPT
chmod 755 "$scratch/browser/xdg-open"
start_x_server 1024x768 || { fail "Xvfb did not start"; finish; }

# Starts the trainer as that user with at most `limit` processes and threads;
# true once its start window shows (in $window).
start_limited() {  # limit
  prlimit --nproc="$1" setpriv --reuid="$user" --regid="$user" --clear-groups \
    env -i PATH="$scratch/browser:/usr/bin:/bin" HOME="$scratch" XDG_RUNTIME_DIR="$scratch/runtime" \
    DISPLAY="$DISPLAY" ALSOFT_DRIVERS=null DBUS_SESSION_BUS_ADDRESS=disabled: \
    "$program" >"$scratch/trainer.log" 2>&1 </dev/null &
  trainer_pid=$!
  x_session_pids+=("$trainer_pid")
  wait_for eval 'find_window 637 467 || trainer_ended'
  find_window 637 467
}

# Whether the trainer shows a window of that name.
shows_window_named() {  # name
  local id
  for id in $(xdotool search --onlyvisible --pid "$trainer_pid" 2>/dev/null); do
    [[ $(xdotool getwindowname "$id" 2>/dev/null) == "$1" ]] && return 0
  done
  return 1
}

threads_of_trainer() { ls "/proc/$trainer_pid/task" 2>/dev/null | wc -l; }

click_start_window() {  # x y
  local origin
  wait_for eval 'xwininfo -id "$window" >"$scratch/where"'
  origin=($(awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 } END { print x, y }' "$scratch/where"))
  wait_for xdotool mousemove $((origin[0] + $1)) $((origin[1] + $2)) click 1
}

author_button=(502 365)
enter_button=(502 310)

# With no room for the toolkit's own threads the trainer says so and ends,
# instead of waiting for ever with no window. (A build with the leak checker
# would need a thread of its own for its check at the end, which the limit
# denies: it does not check this run.)
prlimit --nproc=2 setpriv --reuid="$user" --regid="$user" --clear-groups \
  env -i PATH=/usr/bin:/bin HOME="$scratch" XDG_RUNTIME_DIR="$scratch/runtime" DISPLAY="$DISPLAY" \
  ALSOFT_DRIVERS=null DBUS_SESSION_BUS_ADDRESS=disabled: ASAN_OPTIONS=detect_leaks=0 timeout 60 "$program" >"$scratch/trainer.log" 2>&1 </dev/null
expect_eq "exit code without room for the toolkit's threads" 1 "$?"
expect_eq "message without room for the toolkit's threads" \
  "veldaran3-trainer: cannot start: no thread can be started for its windows (this user's limit of processes and threads, ulimit -u, is reached); end some programs and start it again" \
  "$(cat "$scratch/trainer.log")"

# Once started, the trainer runs with three: its own, the toolkit's X event
# reader and its D-Bus connection.
start_limited 3 || { fail "no start window at a limit of 3: $(cat "$scratch/trainer.log")"; finish; }
expect_eq "processes and threads of the trainer" 3 "$(threads_of_trainer)"

# At that limit no browser can be started: the link button says so and names
# the page.
click_start_window "${author_button[@]}"
wait_for shows_window_named 'Tavisk：' || fail "no prompt of the link button"
xdotool key Return
wait_for shows_window_named 无法打开网页 || fail "no box saying that the page could not be opened"
trainer_ended && fail "the trainer ended when no browser could be started: $(cat "$scratch/trainer.log")"
xdotool key Return
# Entering plays a sound, whose player needs a thread: the main window opens
# all the same, without sound, and the trainer says so.
click_start_window "${enter_button[@]}"
wait_for find_window 429 404 || fail "no main window without a thread for the sound"
wait_for grep -q "no sound: a sound could not be played, as no thread could be started for it" \
  "$scratch/trainer.log" || fail "nothing said about the sound: $(cat "$scratch/trainer.log")"
trainer_ended && fail "the trainer ended without a thread for its sound: $(cat "$scratch/trainer.log")"
stop_trainer

# One more: the browser starts, but no thread can wait for it. The trainer
# goes on, and the next start of the browser reaps the first one.
rm -f "$scratch/runtime/opened"
start_limited 4 || { fail "no start window at a limit of 4: $(cat "$scratch/trainer.log")"; finish; }
for round in 1 2; do
  click_start_window "${author_button[@]}"
  wait_for shows_window_named 'Tavisk：' || fail "round $round: no prompt of the link button"
  xdotool key Return
  wait_for eval '(($(cat "$scratch/runtime/opened" 2>/dev/null | wc -l) >= round))' ||
    fail "round $round: the browser was not started: $(cat "$scratch/trainer.log")"
  trainer_ended && { fail "round $round: the trainer ended: $(cat "$scratch/trainer.log")"; break; }
done
expect_eq "browsers started" 2 "$(wc -l <"$scratch/runtime/opened")"
shows_window_named 无法打开网页 && fail "a box says that a page could not be opened"
# The first browser is reaped; only the second may be left to reap.
zombies=$(ps --ppid "$trainer_pid" -o stat= 2>/dev/null | grep -c '^Z')
((zombies <= 1)) || fail "$zombies browsers left unreaped"
stop_trainer

finish
