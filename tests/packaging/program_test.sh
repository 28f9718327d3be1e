#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The built program's command line and its start without a display:
#   program_test.sh <veldaran3-trainer>
set -uo pipefail
source "$(dirname "$0")/checks.sh"
program=$1
make_scratch

# Runs the program with only the given environment; leaves the exit code in
# $code and what it printed in $out and $err.
run_program() {
  env -i PATH=/usr/bin:/bin HOME="$scratch" "$@" >"$scratch/out" 2>"$scratch/err" </dev/null
  code=$?
  out=$(cat "$scratch/out")
  err=$(cat "$scratch/err")
}

run_program "$program" --help
expect_eq "--help exit code" 0 "$code"
expect_contains "--help" "$out" "Usage: veldaran3-trainer [--help | --version | --launch COMMAND [ARGUMENT...]]"
expect_contains "--help" "$out" "XWayland"
expect_eq "--help standard error" "" "$err"

run_program "$program" --version
expect_eq "--version exit code" 0 "$code"
expect_eq "--version" "veldaran3-trainer 1.0.0" "$out"
expect_eq "--version standard error" "" "$err"

# Anything else is refused before a window could open, with a display or without.
while IFS= read -r arguments; do
  eval "words=($arguments)"
  run_program DISPLAY=:0 "$program" "${words[@]}"
  expect_eq "exit code for $arguments" 2 "$code"
  expect_eq "standard output for $arguments" "" "$out"
  expect_contains "usage for $arguments" "$err" "Usage: veldaran3-trainer [--help | --version | --launch COMMAND [ARGUMENT...]]"
done <<'CASES'
--verbose
-h
--help --version
-platform offscreen
'-platformpluginpath' /tmp
Kov3.exe
''
--launch
'--launch='
--launched-game-process 1
--launched-game-process $$
CASES

# The argument of a trainer that started the game must name a child of its
# own: another process (here init and this script, the trainer's parent) is
# refused before anything could wait for it or signal it.
for other in 1 $$; do
  run_program DISPLAY=:0 "$program" --launched-game-process "$other"
  expect_eq "exit code with process $other as the game" 2 "$code"
  expect_contains "refusal of process $other" "$err" "process $other is not a game this trainer started"
done

# --launch: a command that cannot be started gives 127 and says why, before
# any window could open.
for command in /nonexistent/Kov3.exe no-such-game-command-anywhere; do
  run_program DISPLAY=:0 "$program" --launch "$command" --socket x
  expect_eq "exit code for the command $command" 127 "$code"
  expect_contains "message for the command $command" "$err" "veldaran3-trainer: cannot start \"$command\""
done

# A launched game runs on when the trainer cannot open its windows: the
# trainer waits for it and ends with its status, as a shell would give it.
# The command's arguments arrive exactly, blanks and options included.
run_program "$program" --launch sh -c 'printf "[%s]" "$@"; exit 5' game "two words" --help ""
expect_eq "exit code of a launched command" 5 "$code"
expect_eq "arguments of a launched command" "[two words][--help][]" "$out"
expect_contains "message of a launched trainer without a display" "$err" "no display found"
run_program "$program" --launch sh -c 'kill -TERM $$'
expect_eq "exit code of a launched command ended by SIGTERM" 143 "$code"

no_display="veldaran3-trainer: no display found; start it from your desktop session (DISPLAY is not set)"
run_program "$program"
expect_eq "exit code without a display" 1 "$code"
expect_eq "message without a display" "$no_display" "$err"
expect_eq "standard output without a display" "" "$out"

run_program QT_QPA_PLATFORM=xcb "$program"
expect_eq "exit code with xcb chosen and no display" 1 "$code"
expect_eq "message with xcb chosen and no display" "$no_display" "$err"

# A display that is set but cannot be reached (a stale DISPLAY over ssh): the
# toolkit's own complaint, then ours, and exit code 1 instead of an abort.
unreachable=:9999
if [[ ! -e /tmp/.X11-unix/X${unreachable#:} ]]; then
  run_program DISPLAY=$unreachable "$program"
  expect_eq "exit code with an unreachable display" 1 "$code"
  expect_contains "message with an unreachable display" "$err" \
    "veldaran3-trainer: no display found; its windows could not be opened on the display \"$unreachable\" (DISPLAY)"
fi

run_program WAYLAND_DISPLAY=wayland-0 XDG_SESSION_TYPE=wayland "$program"
expect_eq "exit code on Wayland without XWayland" 1 "$code"
expect_contains "message on Wayland without XWayland" "$err" "no display found; this Wayland session offers no XWayland"
expect_contains "message on Wayland without XWayland" "$err" "QT_QPA_PLATFORM=wayland"

# Started from a terminal, the launched game has the terminal: it reads what
# is typed there (in a process group of its own without the terminal, it would
# be stopped instead).
typed=$( (sleep 1; printf 'hello\n') | timeout 30 script -qec \
  "env -i PATH=/usr/bin:/bin HOME=$scratch $program --launch sh -c 'read line; echo \"typed:\$line\"; exit 4'" /dev/null)
code=$?
expect_eq "exit code of a launched game that read the terminal" 4 "$code"
expect_contains "what the launched game read from the terminal" "$typed" "typed:hello"

# No variable of a player's environment turns on a behaviour meant for tests:
# the program holds no name of the test programs' variables.
if grep -q -a "TRAINER_" "$program"; then
  fail "the program reads a TRAINER_ variable: $(grep -a -o "TRAINER_[A-Z_]*" "$program" | sort -u | tr '\n' ' ')"
fi

finish
