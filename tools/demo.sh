#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The trainer beside the stand-in game "Kov3.exe".
#
#   tools/demo.sh <build folder>      (./run --demo calls it)
#
# With a display ($DISPLAY set) both start and you play: the game runs until
# the trainer ends, then this script ends the game it started. Without a
# display it starts a private X server and plays a short session itself with
# xdotool, saving a screenshot after each step in <build folder>/demo/ and
# printing the game's values before and after.
#
# The trainer writes into the first "Kov3.exe" it finds, so the demo refuses to
# run beside another process of that name (a real game, or a test's).
set -euo pipefail

build=${1:?usage: tools/demo.sh <build folder>}
game_binary=$build/game/Kov3.exe
trainer=$build/core/program/veldaran3-trainer
[[ -x $trainer ]] || trainer=$build/core/veldaran3-trainer
for binary in "$game_binary" "$trainer"; do
  [[ -x $binary ]] || { echo "demo: $binary is missing; build first (tools/build.sh)" >&2; exit 1; }
done

# Processes named like the game, in any letter case, as the trainer finds them.
games_running() { ps -eo pid=,comm= | awk 'tolower($2) == "kov3.exe" { print $1 }'; }

if [[ -n $(games_running) ]]; then
  echo "demo: another Kov3.exe is running (process $(games_running | tr '\n' ' ')); the trainer would attach to it." >&2
  echo "demo: end it first, then start the demo again." >&2
  exit 1
fi

# The private X session; the processes it and this script start there are
# in x_session_pids, ended in reverse order on exit.
source "$(dirname "$0")/../tests/support/x_session.sh"
game_pid=
cleanup() {
  local status=$?
  if [[ -n $game_pid ]] && kill -0 "$game_pid" 2>/dev/null; then
    echo quit >&"${GAME[1]}" 2>/dev/null || true
    for _ in $(seq 50); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
    kill "$game_pid" 2>/dev/null || true
  fi
  x_session_end
  exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# The game, its command interface on a pipe that stays open while we run.
coproc GAME { exec "$game_binary"; }
game_pid=$GAME_PID   # bash forgets GAME_PID once the game ends
game() {  # one command, one answer; prints what follows "ok"
  local answer
  echo "$*" >&"${GAME[1]}"
  IFS= read -r -t 10 answer <&"${GAME[0]}" || { echo "demo: the game did not answer '$*'" >&2; return 1; }
  [[ $answer == ok* ]] || { echo "demo: the game answered '$answer' to '$*'" >&2; return 1; }
  echo "${answer#ok }"
}
# The game says "ready pid=<id>" once its memory is set up.
IFS= read -r -t 10 ready <&"${GAME[0]}" || { echo "demo: the game did not start" >&2; exit 1; }
[[ $ready == ready* ]] || { echo "demo: the game said '$ready' instead of ready" >&2; exit 1; }
if [[ $(games_running) != "$game_pid" ]]; then
  echo "demo: another Kov3.exe started beside ours (processes: $(games_running | tr '\n' ' ')); stopping." >&2
  exit 1
fi
echo "demo: stand-in game Kov3.exe runs as process $game_pid"

if [[ -n ${DISPLAY:-} ]]; then
  echo "demo: starting the trainer on $DISPLAY; the game ends when the trainer does."
  "$trainer" || true
  exit 0
fi

# --- No display: a scripted session on a private X server. ---
for pair in Xvfb:xvfb xdotool:xdotool import:imagemagick convert:imagemagick; do
  command -v "${pair%%:*}" >/dev/null || {
    echo "demo: ${pair%%:*} is needed without a display (package ${pair#*:}; tools/setup.sh installs it)" >&2
    exit 1
  }
done
shots=$build/demo
mkdir -p "$shots"
rm -f "$shots"/*.png

x_session_start 1024x768 || { echo "demo: Xvfb did not start" >&2; exit 1; }
echo "demo: private display $DISPLAY"
if command -v trayer >/dev/null; then x_session_tray_host; fi

ALSOFT_DRIVERS=null QT_QPA_PLATFORM=xcb "$trainer" >"$shots/trainer.log" 2>&1 &
trainer_pid=$!
x_session_pids+=("$trainer_pid")

# Waits (up to 30 s) until a command succeeds.
wait_for() {
  x_session_wait "$@" && return 0
  echo "demo: gave up waiting for: $*" >&2
  return 1
}
# The trainer's visible window of the given size (the start and main windows share a title).
window_of_size() {
  local id
  for id in $(xdotool search --onlyvisible --pid "$trainer_pid" 2>/dev/null); do
    eval "$(xdotool getwindowgeometry --shell "$id")"
    if [[ ${WIDTH}x${HEIGHT} == "$1" ]]; then echo "$id $X $Y"; return 0; fi
  done
  return 1
}
# Clicks at a place in a window given as "id x y".
click() {
  local id x y
  read -r id x y <<<"$1"
  xdotool mousemove --sync $((x + $2)) $((y + $3)) click 1 mousemove --sync 1023 767
}
step=0
shot() {  # screenshot of a window, numbered
  step=$((step + 1))
  local file
  file=$shots/$(printf '%02d' "$step")-$2.png
  import -window "${1%% *}" "png:$file"
  echo "demo: screenshot $file"
}
# How many pixels of a window region look like the colour r,g,b.
pixels_like() {
  local id=${1%% *}
  import -window "$id" -crop "$2" +repage txt:- 2>/dev/null |
    awk -v r="$3" -v g="$4" -v b="$5" -F'[(),]' 'NR > 1 {
      d1 = $(NF-3) - r; d2 = $(NF-2) - g; d3 = $(NF-1) - b
      if (d1 < 0) d1 = -d1; if (d2 < 0) d2 = -d2; if (d3 < 0) d3 = -d3
      if (d1 <= 60 && d2 <= 60 && d3 <= 60) n++ } END { print n + 0 }'
}
# A hash of what a window shows, to wait for it to change after a click.
look_of() { import -window "${1%% *}" rgb:- 2>/dev/null | md5sum; }
look_changed() { [[ $(look_of "$1") != "$2" ]]; }
# Clicks and waits until the window shows the result.
click_and_wait() {
  local before
  before=$(look_of "$1")
  click "$@"
  wait_for look_changed "$1" "$before"
}
value_is() { [[ $(game get "$1") == "$2" ]]; }
value_is_not() { [[ $(game get "$1") != "$2" ]]; }
stamina_full() { [[ $(game get 0 stamina) == "$(game get 0 stamina_max)" ]]; }
status_green() { (($(pixels_like "$main" 146x24+15+330 0 128 0) > 20)); }
values() {
  printf '  member 1: stamina %s/%s  qi %s/%s  essence %s  force %s  inner power %s  sturdiness %s  guard %s  speed %s  level %s\n' \
    "$(game get 0 stamina)" "$(game get 0 stamina_max)" "$(game get 0 qi)" "$(game get 0 qi_max)" \
    "$(game get 0 essence)" "$(game get 0 force)" "$(game get 0 inner_power)" "$(game get 0 sturdiness)" \
    "$(game get 0 guard)" "$(game get 0 speed)" "$(game get 0 level)"
  printf '  battle flag %s  position 1 (%s, %s)\n' "$(game get battle)" "$(game get pos1_x)" "$(game get pos1_y)"
}

echo "demo: the game's values before:"
values

wait_for window_of_size 637x467 >/dev/null
start=$(window_of_size 637x467)
shot "$start" start

click "$start" 502 311   # 进入修改
wait_for window_of_size 429x404 >/dev/null
main=$(window_of_size 429x404)
wait_for status_green
shot "$main" main-window

click_and_wait "$main" 92 247     # 读取数据: page 1 shows member 1
shot "$main" read

click_and_wait "$main" 332 247    # 数值全满
shot "$main" max

game set 0 stamina 1 >/dev/null
click_and_wait "$main" 214 247    # 写入数据
wait_for stamina_full
shot "$main" written
echo "demo: after max and write:"
values

click_and_wait "$main" 178 215    # tick 锁定
click_and_wait "$main" 214 247    # 锁定数据: the lock starts
locked_stamina=$(game get 0 stamina)
game set 0 stamina 1 >/dev/null
echo "demo: the game sets member 1's stamina to 1; the lock puts it back:"
wait_for value_is "0 stamina" "$locked_stamina"
echo "  stamina is $(game get 0 stamina) again"
shot "$main" locked

game set battle 0 >/dev/null
xdotool key F2
wait_for value_is battle 1
echo "demo: F2 ends the battle: battle flag $(game get battle)"
click_and_wait "$main" 218 304    # the extras page
shot "$main" battle-ended

before_x=$(game get pos1_x)
xdotool key d
wait_for value_is_not pos1_x "$before_x"
echo "demo: D moves right on the world map: position 1 x $before_x -> $(game get pos1_x)"
shot "$main" moved

echo "demo: the game's values after:"
values

click "$main" 386 342    # 退出
wait_for xdotool search --onlyvisible --name "Veldaran3多功能修改器" >/dev/null
xdotool key Return
wait "$trainer_pid" || true
x_session_forget "$trainer_pid"
echo "demo: the trainer has ended; screenshots are in $shots"
