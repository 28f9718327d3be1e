# SPDX-License-Identifier: GPL-3.0-or-later
# A private X session for the shell scripts (the shell tests and the demo):
# Xvfb picks a free display and tells its number through -displayfd, and runs
# with -noreset (a server that starts over when its last client leaves refuses
# the next one meanwhile); trayer can be the tray host. Only the processes
# started here (and those a script adds to x_session_pids) are ended, each by
# its own process id, by x_session_end.
x_session_pids=()

# Calls the command until it succeeds; false when it still fails after a
# generous limit (30 s), which only keeps a broken script from hanging, and
# then standard error names the command it waited for.
x_session_wait() {
  local tries
  for ((tries = 0; tries < 1500; tries++)); do
    "$@" && return 0
    sleep 0.02
  done
  echo "x_session_wait: gave up after 30 s waiting for: $*" >&2
  return 1
}

# Starts Xvfb with one screen of the given size and exports DISPLAY. What the
# server writes goes to the log file (default: nowhere).
x_session_start() {  # size (e.g. 1024x768) [log file]
  local number_file
  number_file=$(mktemp)
  Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp -noreset 3>"$number_file" 2>"${2:-/dev/null}" &
  x_session_pids+=($!)
  if ! x_session_wait grep -q '^[0-9]' "$number_file"; then
    rm -f "$number_file"
    return 1
  fi
  export DISPLAY=:$(head -n1 "$number_file")
  rm -f "$number_file"
}

# Starts trayer as the tray host at the screen's top left, 120 x 32 pixels.
x_session_tray_host() {
  trayer --edge top --align left --widthtype pixel --width 120 --heighttype pixel --height 32 >/dev/null 2>&1 &
  x_session_pids+=($!)
}

# Forgets a process that has ended and been waited for: its id may be
# another process's by the time the session ends.
x_session_forget() {  # pid
  local pid kept=()
  for pid in "${x_session_pids[@]}"; do
    [[ $pid == "$1" ]] || kept+=("$pid")
  done
  x_session_pids=("${kept[@]}")
}

# Ends every process started here, the last started first.
x_session_end() {
  local i
  for ((i = ${#x_session_pids[@]} - 1; i >= 0; i--)); do
    kill "${x_session_pids[i]}" 2>/dev/null && wait "${x_session_pids[i]}" 2>/dev/null
  done
  x_session_pids=()
  return 0
}
