#!/usr/bin/env bash
# At a scale factor of 2 the trainer's windows grow as a whole: the start
# window is twice as wide and high, and its picture is the scale-1 picture
# doubled (pictures, places and texts together), up to the finer drawing of
# text and edges. Compared tile by tile, so that one control drawn in the
# wrong place or overlapping another fails on its own.
#   scale_test.sh <veldaran3-trainer> <folder for the screenshots>
set -uo pipefail
here=$(dirname "$0")
source "$here/../packaging/checks.sh"
make_scratch
source "$here/../packaging/x_server.sh"
program=$1
shots=$2
mkdir -p "$shots"

# The start window, stored 637 x 467.
width=637
height=467
# Mean absolute difference (0 to 1) allowed for the whole window and for each
# of its 4 x 4 tiles, against the scale-1 screenshot doubled pixel by pixel.
whole_budget=0.03
tile_budget=0.08

start_x_server 1600x1200 || { fail "Xvfb did not start"; finish; }

screenshot_at() {  # name width height [NAME=value ...]
  local name=$1 w=$2 h=$3
  shift 3
  start_trainer "$program" QT_QPA_PLATFORM=xcb "$@"
  if ! wait_for find_window "$w" "$h"; then
    fail "no ${w}x${h} start window with $*: $(cat "$scratch/trainer.log")"
    stop_trainer
    return 1
  fi
  local settled=0
  settled_screenshot "$window" "$shots/$name.png" || settled=1
  stop_trainer
  ((settled == 0)) || fail "the start window with $* does not settle"
  return $settled
}

mean_difference() {  # picture picture
  compare -metric MAE "$1" "$2" null: 2>&1 | sed 's/.*(\(.*\))/\1/'
}
over() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a > b) }'; }

screenshot_at scale-1 $width $height || finish
convert "$shots/scale-1.png" -scale 200% "$shots/scale-1-doubled.png"
# What a window that only grew, its picture left as it was, would look like.
convert "$shots/scale-1.png" -background black -extent $((2 * width))x$((2 * height)) "$shots/only-grown.png"

for setting in QT_SCALE_FACTOR=2 QT_SCREEN_SCALE_FACTORS=2; do
  name=scale-2-${setting%%=*}
  screenshot_at "$name" $((2 * width)) $((2 * height)) "$setting" || continue
  shot=$shots/$name.png
  whole=$(mean_difference "$shots/scale-1-doubled.png" "$shot")
  echo "$setting: mean difference from the doubled scale-1 window $whole (budget $whole_budget)"
  over "$whole" "$whole_budget" && fail "$setting: the window differs from the doubled scale-1 one by $whole"
  # The comparison tells a scaled picture from one that only grew.
  grown=$(mean_difference "$shots/only-grown.png" "$shot")
  over "$grown" "$whole_budget" || fail "$setting: the picture looks unscaled (difference $grown)"
  tile_w=$((2 * width / 4))
  tile_h=$((2 * height / 4))
  for ((row = 0; row < 4; row++)); do
    for ((column = 0; column < 4; column++)); do
      crop=${tile_w}x${tile_h}+$((column * tile_w))+$((row * tile_h))
      convert "$shots/scale-1-doubled.png" -crop "$crop" +repage "$scratch/a.png"
      convert "$shot" -crop "$crop" +repage "$scratch/b.png"
      tile=$(mean_difference "$scratch/a.png" "$scratch/b.png")
      over "$tile" "$tile_budget" && fail "$setting: tile $column,$row ($crop) differs by $tile"
    done
  done
done

finish
