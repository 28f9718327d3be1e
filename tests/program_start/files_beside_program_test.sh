#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A copy of the trainer in a folder that other users can write to, with what
# another user could have put beside it: a qt.conf (and qt6.conf) that points
# the toolkit's plugin folder at their plugin, their plugin in the folder's
# own plugin sub-folder, and guide pages where ../share/doc would be. Their
# plugin never loads, the link button opens the guide the build made, not
# theirs, and the player is warned once.
#   files_beside_program_test.sh <veldaran3-trainer> <marker plugin folder> <guide_address>
set -uo pipefail
here=$(dirname "$0")
source "$here/../packaging/checks.sh"
make_scratch
source "$here/../packaging/x_server.sh"
program=$1
plugins=$2
guide_address=$3

# The shared folder and the copy in it.
shared=$scratch/shared
mkdir -p -m 1777 "$shared" "$shared/bin"
chmod 1777 "$shared" "$shared/bin"
copy=$shared/bin/veldaran3-trainer
cp "$program" "$copy"
# What another user placed: their plugin, named by a qt.conf, and in the
# folder's own plugin sub-folder; their guide pages.
cp -r "$plugins" "$shared/theirs"
cp -r "$plugins/generic" "$shared/bin/generic"
for conf in qt.conf qt6.conf; do
  printf '[Paths]\nPrefix=%s\nPlugins=%s\n' "$shared/theirs" "$shared/theirs" >"$shared/bin/$conf"
done
mkdir -p "$shared/share/doc/veldaran3-trainer"
for section in download community; do
  echo '<meta http-equiv="refresh" content="0; url=https://example.invalid/">' \
    >"$shared/share/doc/veldaran3-trainer/$section.html"
done
# The browser: records what it was asked to open.
mkdir "$scratch/browser"
cat >"$scratch/browser/xdg-open" <<SCRIPT
#!/bin/sh
printf '%s\n' "\$1" >>"$scratch/opened"
SCRIPT
chmod +x "$scratch/browser/xdg-open"

# The plugin is real: named by whoever starts the program, it loads.
marker=$scratch/marker
trainer_marker_run() {  # [NAME=value ...]
  env -i PATH=/usr/bin:/bin HOME="$scratch" QT_QPA_PLATFORM=offscreen ALSOFT_DRIVERS=null XDG_RUNTIME_DIR="$scratch" \
    QT_QPA_GENERIC_PLUGINS=trainermarker TRAINER_TEST_MARKER="$marker" "$@" "$copy" </dev/null >/dev/null 2>&1 &
  local pid=$!
  wait_for test -e "$marker"
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
}
trainer_marker_run QT_PLUGIN_PATH="$shared/theirs"
[[ -e $marker ]] || fail "the planted plugin does not load even when named in QT_PLUGIN_PATH"
rm -f "$marker"

# The copy as the player starts it, on a desktop.
start_x_server 1024x768 || { fail "Xvfb did not start"; finish; }
start_trainer_with_window 637 467 "$copy" PATH="$scratch/browser:/usr/bin:/bin" XDG_RUNTIME_DIR="$scratch" \
  QT_QPA_GENERIC_PLUGINS=trainermarker TRAINER_TEST_MARKER="$marker" ||
  { fail "no start window: $(cat "$scratch/trainer.log")"; finish; }
# The author page's link button, and Yes in its prompt.
author_button=(502 365)
wait_for eval 'xwininfo -id "$window" >"$scratch/where"'
origin=($(awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 } END { print x, y }' "$scratch/where"))
wait_for xdotool mousemove $((origin[0] + author_button[0])) $((origin[1] + author_button[1])) click 1
# Return answers the prompt with its default button, Yes, once it is there.
for ((tries = 0; tries < 50; tries++)); do
  [[ -s $scratch/opened ]] && break
  xdotool key Return 2>/dev/null
  sleep 0.2
done
stop_trainer

expect_eq "the planted plugin loaded" "" "$(cat "$marker" 2>/dev/null)"
expect_eq "the page the link button opened" "$("$guide_address" "$program" download)" "$(cat "$scratch/opened" 2>/dev/null)"
expect_eq "warnings about the shared folder" 1 "$(grep -c "warning: other users can write to" "$scratch/trainer.log")"
expect_contains "the warning names the shared folder" "$(cat "$scratch/trainer.log")" \
  "warning: other users can write to $shared/bin (a folder this program lies in)"

finish
