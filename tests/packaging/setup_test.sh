#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# tools/setup.sh on a system without dpkg and apt (as SteamOS or Arch): it
# installs nothing, checks with pkg-config and the PATH, and names exactly
# what is missing. Run with a PATH that holds every program of this
# machine's PATH but apt's and dpkg's.
#   setup_test.sh <source folder>
set -uo pipefail
source "$(dirname "$0")/checks.sh"
setup=$1/tools/setup.sh
make_scratch

# A PATH without apt and dpkg: links to every other program, first found first.
no_apt=$scratch/bin
mkdir -p "$no_apt"
IFS=: read -ra folders <<<"$PATH"
for folder in "${folders[@]}"; do
  for program in "$folder"/*; do
    name=${program##*/}
    [[ -x $program && ! -d $program && ! -e $no_apt/$name ]] || continue
    case $name in apt | apt-* | dpkg | dpkg-* | sudo) continue ;; esac
    ln -s "$program" "$no_apt/$name"
  done
done
command -v dpkg-query >/dev/null || fail "this machine has no dpkg-query: the test would not show it is left out"

run_setup() {  # arguments...; leaves $code and $err
  env PATH="$no_apt" "$@" >"$scratch/out" 2>"$scratch/err"
  code=$?
  err=$(cat "$scratch/err")
}

# Everything present: both kinds of setup pass and say how they checked.
for kind in "" --program; do
  run_setup "$setup" $kind
  expect_eq "setup $kind with everything present: exit code" 0 "$code"
  expect_contains "setup $kind with everything present" "$err" "no dpkg/apt here; pkg-config and the PATH have everything"
  expect_eq "setup $kind: standard output" "" "$(cat "$scratch/out")"
done

# No development files where pkg-config looks, and no cmark-gfm: each is named,
# and setup fails.
mkdir -p "$scratch/no-modules"
rm "$no_apt/cmark-gfm"
run_setup env PKG_CONFIG_LIBDIR="$scratch/no-modules" PKG_CONFIG_PATH= "$setup" --program
expect_eq "setup --program with nothing present: exit code" 1 "$code"
for missing in Qt6Core Qt6Gui Qt6Widgets openal xcb xcb-keysyms xproto "cmark-gfm (program)"; do
  expect_contains "setup --program with nothing present" "$err" "  $missing"
done
# The test libraries only when the tests are wanted.
[[ $err == *gtest* ]] && fail "setup --program asks for the test libraries: $err"
run_setup env PKG_CONFIG_LIBDIR="$scratch/no-modules" PKG_CONFIG_PATH= "$setup"
expect_eq "setup with nothing present: exit code" 1 "$code"
for missing in Qt6Test gtest gmock benchmark; do
  expect_contains "setup with nothing present" "$err" "  $missing"
done
finish
