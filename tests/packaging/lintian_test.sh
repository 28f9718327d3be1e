#!/usr/bin/env bash
# Builds the Debian package and holds it to Debian's checks: lintian with
# every tag (-EvIL +pedantic) finds no error and no warning, and the program
# in it carries every hardening feature hardening-check knows. lintian's
# output is printed whole, its notes and pedantic remarks included.
#   lintian_test.sh <build folder>
set -uo pipefail
source "$(dirname "$0")/checks.sh"
build=$1
require_tools lintian:lintian hardening-check:devscripts dpkg-deb:dpkg
make_scratch

if ! cpack --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1; then
  cat "$scratch/cpack.log" >&2
  fail "cpack failed"
  finish
fi
package=$(ls "$scratch"/out/*.deb)

lintian -EvIL +pedantic --color never "$package" >"$scratch/lintian.log" 2>&1
echo "lintian -EvIL +pedantic:"
cat "$scratch/lintian.log"
expect_eq "lintian errors and warnings" "" "$(grep -E '^(E|W): ' "$scratch/lintian.log")"
# lintian that did not look at the package says nothing at all.
grep -q "veldaran3-trainer" "$scratch/lintian.log" || grep -q "^N: Processing" "$scratch/lintian.log" ||
  fail "lintian did not check the package"

dpkg-deb -x "$package" "$scratch/root"
hardening-check "$scratch/root/usr/bin/veldaran3-trainer" >"$scratch/hardening.log" 2>&1 ||
  fail "hardening-check finds a feature missing"
cat "$scratch/hardening.log"
for feature in "Position Independent Executable: yes" "Stack protected: yes" "Fortify Source functions: yes" \
               "Read-only relocations: yes" "Immediate binding: yes"; do
  expect_contains "hardening-check" "$(cat "$scratch/hardening.log")" "$feature"
done
finish
