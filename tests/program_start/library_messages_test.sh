#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What the player reads on standard error when the sound device or the display
# is missing: the trainer's own line, and none of the libraries' lines before
# it.
#   library_messages_test.sh <veldaran3-trainer>
set -uo pipefail
here=$(dirname "$0")
source "$here/../packaging/checks.sh"
make_scratch
source "$here/../packaging/x_server.sh"
program=$1

# A display that cannot be reached (a stale DISPLAY over ssh): the toolkit
# tries it and gives up.
unreachable=:9999
[[ -e /tmp/.X11-unix/X${unreachable#:} ]] && unreachable=:9998
env -i PATH=/usr/bin:/bin HOME="$scratch" DISPLAY=$unreachable timeout 60 "$program" </dev/null \
  >"$scratch/out" 2>"$scratch/err"
code=$?
expect_eq "exit code with an unreachable display" 1 "$code"
expect_eq "standard error with an unreachable display" \
  "veldaran3-trainer: no display found; its windows could not be opened on the display \"$unreachable\" (DISPLAY); start it from your desktop session" \
  "$(cat "$scratch/err")"

# Started through --launch, the trainer stays the parent of its game when the
# display does not answer, and ends with the game's status.
env -i PATH=/usr/bin:/bin HOME="$scratch" DISPLAY=$unreachable timeout 60 "$program" --launch \
  sh -c 'sleep 1; cat "/proc/$(cut -d " " -f 4 /proc/$$/stat)/comm" >"$0"; exit 7' "$scratch/game-parent" \
  </dev/null >"$scratch/out" 2>"$scratch/err"
code=$?
expect_eq "exit code of a launched trainer with an unreachable display" 7 "$code"
expect_eq "the parent of the launched game" veldaran3-train "$(cat "$scratch/game-parent" 2>/dev/null)"
expect_eq "standard error of a launched trainer with an unreachable display" \
  "veldaran3-trainer: the display \"$unreachable\" does not answer, so the windows cannot open; waiting for the game to end" \
  "$(cat "$scratch/err")"

# No sound device: OpenAL's ALSA output names a device that does not exist,
# which ALSA and OpenAL each complain about as when there is no sound card.
# Entering the trainer plays the window's sound, which tries the device.
cat >"$scratch/alsoft.conf" <<'CONF'
[alsa]
device = trainer_test_no_such_device
CONF
start_x_server 1024x768 || { fail "Xvfb did not start"; finish; }
notice="no sound: no sound device could be opened; the program goes on without sound"
enter_button=(502 310)
# Starts the trainer without a sound device and enters it; true once its
# notice is there.
enter_without_sound() {  # [NAME=value ...]
  local origin
  start_trainer_with_window 637 467 "$program" ALSOFT_DRIVERS=alsa ALSOFT_CONF="$scratch/alsoft.conf" \
    XDG_RUNTIME_DIR="$scratch" "$@" || { fail "no start window (${*:-no setting})"; return 1; }
  wait_for eval 'xwininfo -id "$window" >"$scratch/where"'
  origin=($(awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 } END { print x, y }' "$scratch/where"))
  wait_for xdotool mousemove $((origin[0] + enter_button[0])) $((origin[1] + enter_button[1])) click 1
  wait_for grep -qF "$notice" "$scratch/trainer.log" ||
    { fail "entering did not try the sound device (${*:-no setting}): [$(cat "$scratch/trainer.log")]"; return 1; }
}

if enter_without_sound; then
  # The trainer's line is its last word on it: nothing follows a while later.
  sleep 1
  expect_eq "standard error without a sound device" "$notice" "$(cat "$scratch/trainer.log")"
fi
stop_trainer

# The player who asks OpenAL for its messages gets them.
if enter_without_sound ALSOFT_LOGLEVEL=1; then
  expect_contains "OpenAL's own messages when asked for" "$(cat "$scratch/trainer.log")" "AL lib: (EE)"
fi
stop_trainer

finish
