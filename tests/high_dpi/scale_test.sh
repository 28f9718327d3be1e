#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# At a scale factor of 2 the trainer's windows grow as a whole: the start and
# main windows are twice as wide and high, and their pictures are the scale-1
# pictures doubled (pictures, places and texts together), up to the finer
# drawing of text and edges. Compared tile by tile as well, so that one control
# drawn in the wrong place or over another fails on its own.
#   scale_test.sh <veldaran3-trainer> <folder for the screenshots>
set -uo pipefail
here=$(dirname "$0")
source "$here/../packaging/checks.sh"
require_tools convert:imagemagick identify:imagemagick compare:imagemagick
make_scratch
source "$here/../packaging/x_server.sh"
program=$1
shots=$2
mkdir -p "$shots"

# Window sizes at scale 1, and the place of the start window's "进入修改".
start_size=(637 467)
main_size=(429 404)
enter_button=(502 310)
# Mean absolute difference (0 to 1) allowed for a whole window and for each
# of its 4 x 4 tiles, against the scale-1 screenshot doubled pixel by pixel.
whole_budget=0.03
tile_budget=0.08

start_x_server 1600x1200 || { fail "Xvfb did not start"; finish; }

# Screenshots the start window, enters the trainer and screenshots the main
# window, at scale factor `factor`: <name>-start.png and <name>-main.png.
screenshots_at() {  # name factor [NAME=value ...]
  local name=$1 f=$2
  shift 2
  local ok=0
  if ! start_trainer_with_window $((f * start_size[0])) $((f * start_size[1])) "$program" QT_QPA_PLATFORM=xcb "$@"; then
    fail "no start window of $((f * start_size[0]))x$((f * start_size[1])) at scale ${f}x (${*:-no setting}): $(cat "$scratch/trainer.log")"
    ok=1
  elif ! settled_screenshot "$window" "$shots/$name-start.png"; then
    fail "the start window at scale ${f}x (${*:-no setting}) does not settle"
    ok=1
  else
    local origin
    wait_for eval 'xwininfo -id "$window" >"$scratch/where"'
    origin=($(awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 } END { print x, y }' "$scratch/where"))
    wait_for xdotool mousemove $((origin[0] + f * enter_button[0])) $((origin[1] + f * enter_button[1])) click 1
    wait_for xdotool mousemove 1599 1199  # away from every window: no button in its pointer-over look
    if ! wait_for find_window $((f * main_size[0])) $((f * main_size[1])); then
      fail "no main window of $((f * main_size[0]))x$((f * main_size[1])) at scale ${f}x (${*:-no setting})"
      ok=1
    elif ! settled_screenshot "$window" "$shots/$name-main.png"; then
      fail "the main window at scale ${f}x (${*:-no setting}) does not settle"
      ok=1
    fi
  fi
  stop_trainer
  return $ok
}

mean_difference() {  # picture picture
  compare -metric MAE "$1" "$2" null: 2>&1 | sed 's/.*(\(.*\))/\1/'
}
over() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a > b) }'; }

compare_with_doubled() {  # scale-1 picture, scale-2 picture, what
  local one=$1 two=$2 what=$3
  convert "$one" -scale 200% "$scratch/doubled.png"
  # What a window that only grew, its picture left as it was, would look like.
  convert "$one" -background black -extent "$(identify -format '%wx%h' "$scratch/doubled.png")" "$scratch/grown.png"
  local whole grown tile
  whole=$(mean_difference "$scratch/doubled.png" "$two")
  echo "$what: mean difference from the doubled scale-1 window $whole (budget $whole_budget)"
  over "$whole" "$whole_budget" && fail "$what: the window differs from the doubled scale-1 one by $whole"
  # The comparison tells a scaled picture from one that only grew.
  grown=$(mean_difference "$scratch/grown.png" "$two")
  over "$grown" "$whole_budget" || fail "$what: the picture looks unscaled (difference $grown)"
  local w h row column crop
  w=$(($(identify -format '%w' "$two") / 4))
  h=$(($(identify -format '%h' "$two") / 4))
  for ((row = 0; row < 4; row++)); do
    for ((column = 0; column < 4; column++)); do
      crop=${w}x${h}+$((column * w))+$((row * h))
      convert "$scratch/doubled.png" -crop "$crop" +repage "$scratch/a.png"
      convert "$two" -crop "$crop" +repage "$scratch/b.png"
      tile=$(mean_difference "$scratch/a.png" "$scratch/b.png")
      over "$tile" "$tile_budget" && fail "$what: tile $column,$row ($crop) differs by $tile"
    done
  done
}

screenshots_at scale-1 1 || finish
for setting in QT_SCALE_FACTOR=2 QT_SCREEN_SCALE_FACTORS=2; do
  name=scale-2-${setting%%=*}
  screenshots_at "$name" 2 "$setting" || continue
  compare_with_doubled "$shots/scale-1-start.png" "$shots/$name-start.png" "$setting, start window"
  compare_with_doubled "$shots/scale-1-main.png" "$shots/$name-main.png" "$setting, main window"
done

finish
