#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The pages the start window's link buttons open exist beside the program in
# the build tree, where ./run starts it:
#   guide_test.sh <guide_address> <veldaran3-trainer> <README.md>
set -uo pipefail
source "$(dirname "$0")/checks.sh"
expect_guide_pages "$1" "$2"
# The guide is the README, rendered: its first heading and every section.
guide=$(dirname "$2")/../share/doc/veldaran3-trainer/README.html
grep -q '<h1 id="veldaran3-trainer">Veldaran3 trainer</h1>' "$guide" || fail "the guide does not start as the README"
expect_eq "sections of the guide" "$(grep -c '^##* ' "$3")" "$(grep -c '<h[1-6] id="' "$guide")"
expect_guide_tables "$guide" "$3"
# Its picture is there too.
picture=$(sed -n 's/.*<img src="\([^"]*\)".*/\1/p' "$guide" | head -n1)
[[ -n $picture && -f $(dirname "$guide")/$picture ]] || fail "the guide's picture [$picture] is not beside it"
finish
