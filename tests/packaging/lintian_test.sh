#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package and holds it to Debian's checks: lintian with
# every tag (-EvIL +pedantic) finds no error and no warning, and the program
# in it is hardened as Debian 12 builds its packages: PIE, stack protector,
# checked (fortified) functions, read-only relocations, immediate binding.
# lintian's output is printed whole, its notes and pedantic remarks included.
#   lintian_test.sh <build folder> fortified|unfortified
# (unfortified: a sanitizer build, which leaves the checked functions out).
set -uo pipefail
source "$(dirname "$0")/checks.sh"
build=$1
fortify=${2:-fortified}
require_tools lintian:lintian hardening-check:devscripts dpkg-deb:dpkg
make_scratch

if ! cpack --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1; then
  cat "$scratch/cpack.log" >&2
  fail "cpack failed"
  finish
fi
package=$(ls "$scratch"/out/*.deb)

lintian -EvIL +pedantic --show-overrides --color never "$package" >"$scratch/lintian.log" 2>&1
echo "lintian -EvIL +pedantic --show-overrides:"
cat "$scratch/lintian.log"
expect_eq "lintian errors and warnings" "" "$(grep -E '^(E|W): ' "$scratch/lintian.log")"
# The one tag told away: the package is not an upload to Debian's archive.
# (Also the sign that lintian read the package at all.)
expect_eq "tags overridden" "O: veldaran3-trainer: initial-upload-closes-no-bugs" \
  "$(grep '^O: ' "$scratch/lintian.log" | sed 's/ \[.*//')"

dpkg-deb -x "$package" "$scratch/root"
# Control-flow protection (-fcf-protection) is not among Debian 12's build
# flags; the others must all be there.
features=("Position Independent Executable: yes" "Stack protected: yes" "Read-only relocations: yes"
          "Immediate binding: yes")
skips=(--nocfprotection)
if [[ $fortify == fortified ]]; then
  features+=("Fortify Source functions: yes")
else
  skips+=(--nofortify)
fi
hardening-check "${skips[@]}" "$scratch/root/usr/bin/veldaran3-trainer" >"$scratch/hardening.log" 2>&1 ||
  fail "hardening-check finds a feature missing"
cat "$scratch/hardening.log"
for feature in "${features[@]}"; do
  expect_contains "hardening-check" "$(cat "$scratch/hardening.log")" "$feature"
done
finish
