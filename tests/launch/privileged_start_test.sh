#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The trainer refuses to start with capabilities or set-user-id on its file,
# or with capabilities handed down by the process that starts it (ambient
# ones), before any library could load a plugin chosen by the user who starts
# it:
#   privileged_start_test.sh <veldaran3-trainer> <plugin folder>
# A copy of the program is started as an unprivileged user (nobody) with a
# plugin path whose generic plugin leaves a marker file when loaded. Without
# rights the plugin is loaded (the route is real); with them the trainer
# refuses and the marker never appears. Needs root to set the rights.
set -uo pipefail
source "$(dirname "$0")/../packaging/checks.sh"
program=$1
plugins=$2

if [[ $(id -u) -ne 0 ]]; then
  echo "setting capabilities needs root"
  exit 77
fi
for tool in setcap:libcap2-bin capsh:libcap2-bin setpriv:util-linux; do
  if ! command -v "${tool%%:*}" >/dev/null; then
    echo "FAIL: ${tool%%:*} is not installed (tools/setup.sh installs ${tool#*:})" >&2
    exit 1
  fi
done
make_scratch
chmod 755 "$scratch"
mkdir -m 1777 "$scratch/marks"
cp -r "$plugins" "$scratch/plugins"
chmod -R a+rX "$scratch/plugins"

nobody=65534

# How a copy is started as nobody: with no rights, or with a capability in
# the ambient set (which it keeps across exec with no mark on its file).
as_nobody=(setpriv --reuid=$nobody --regid=$nobody --clear-groups)
as_nobody_with_ambient_capability=(capsh --keep=1 --user=nobody --inh=cap_sys_ptrace --addamb=cap_sys_ptrace
                                   --has-a=cap_sys_ptrace -- -c 'exec "$@"' starter)

# Starts one copy as nobody; leaves its exit code in $code (or "running" if
# it had to be ended), what it wrote in $err, and whether the plugin ran in
# $marked.
start_as_nobody() {  # name copy [starter...]
  local name=$1 marker=$scratch/marks/$1 copy=$2
  shift 2
  local starter=("${as_nobody[@]}")
  (($# > 0)) && starter=("$@")
  "${starter[@]}" env -i PATH=/usr/bin:/bin HOME=/nonexistent QT_QPA_PLATFORM=offscreen ALSOFT_DRIVERS=null \
    QT_PLUGIN_PATH="$scratch/plugins" QT_QPA_GENERIC_PLUGINS=trainermarker TRAINER_TEST_MARKER="$marker" \
    "$copy" </dev/null >"$scratch/marks/$name.out" 2>&1 &
  local pid=$!
  for _ in $(seq 200); do
    [[ -e $marker ]] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$pid" 2>/dev/null; then
    kill "$pid"
    wait "$pid"
    code=running
  else
    wait "$pid"
    code=$?
  fi
  err=$(cat "$scratch/marks/$name.out")
  marked=no
  [[ -e $marker ]] && marked="yes: $(cat "$marker")"
}

# The route is real: a plain copy loads the plugin.
cp "$program" "$scratch/plain-trainer"
chmod 755 "$scratch/plain-trainer"
start_as_nobody plain "$scratch/plain-trainer"
expect_contains "the plugin ran in the trainer without rights" "$marked" "yes: uid=$nobody"

# The ambient starter really hands its capability on to what it runs.
expect_eq "a program started with an ambient capability holds it" "CapEff:	0000000000080000" \
  "$("${as_nobody_with_ambient_capability[@]}" grep CapEff: /proc/self/status)"

while IFS=' ' read -r name starter grant; do
  copy="$scratch/$name trainer"
  cp "$program" "$copy"
  chmod 755 "$copy"
  eval "$grant"
  if [[ $starter == ambient ]]; then
    start_as_nobody "$name" "$copy" "${as_nobody_with_ambient_capability[@]}"
  else
    start_as_nobody "$name" "$copy"
  fi
  expect_eq "$name: exit code" 126 "$code"
  expect_eq "$name: the plugin never ran" no "$marked"
  expect_contains "$name: the way to take the rights away" "$err" "sudo setcap -r '$copy'"
  expect_contains "$name: the safe way" "$err" "veldaran3-trainer --launch %command%"
  expect_contains "$name: the lowered setting" "$err" "sudo sysctl kernel.yama.ptrace_scope=0"
  if [[ $err == *"setcap cap_"* ]]; then fail "$name: advises a capability: $err"; fi
done <<'CASES'
capability plain setcap cap_sys_ptrace=ep "$copy"
set-user-id plain chmod 4755 "$copy"
set-group-id plain chgrp 0 "$copy" && chmod 2755 "$copy"
ambient-capability ambient true
CASES

finish
