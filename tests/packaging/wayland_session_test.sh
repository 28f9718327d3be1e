#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# On a Wayland session the trainer runs on XWayland: started with a Wayland
# session's variables and an X display (Xvfb stands in for XWayland), it says
# so once on standard error and opens its start window on the X display.
#   wayland_session_test.sh <veldaran3-trainer>
set -uo pipefail
here=$(dirname "$0")
source "$here/checks.sh"
make_scratch
source "$here/x_server.sh"
program=$1

start_x_server 1024x768 || { fail "Xvfb did not start"; finish; }
notice="veldaran3-trainer: Wayland session: running on XWayland (QT_QPA_PLATFORM=xcb) so that the hot keys work while the game has the focus"

for session in "WAYLAND_DISPLAY=wayland-absent" "XDG_SESSION_TYPE=wayland"; do
  start_trainer_with_window 637 467 "$program" "$session" || fail "$session: no start window on the X display"
  stop_trainer
  expect_eq "$session: notices on standard error" 1 "$(grep -cxF "$notice" "$scratch/trainer.log")"
done

# A platform the user chose is kept, without the notice.
start_trainer_with_window 637 467 "$program" WAYLAND_DISPLAY=wayland-absent QT_QPA_PLATFORM=xcb ||
  fail "no start window with QT_QPA_PLATFORM=xcb"
stop_trainer
expect_eq "notices with the user's own platform" 0 "$(grep -cF "XWayland" "$scratch/trainer.log")"

# On an X11 session nothing is said.
start_trainer_with_window 637 467 "$program" XDG_SESSION_TYPE=x11 || fail "no start window on an X11 session"
stop_trainer
expect_eq "notices on an X11 session" 0 "$(grep -cF "XWayland" "$scratch/trainer.log")"

finish
