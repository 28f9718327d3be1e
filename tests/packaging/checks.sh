# SPDX-License-Identifier: GPL-3.0-or-later
# Small assertions for the shell tests of the installed program. Each failed
# check is reported and counted; `finish` ends the test with the verdict.
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

expect_eq() {  # what expected actual
  if [[ "$2" != "$3" ]]; then fail "$1: expected [$2], got [$3]"; fi
}

expect_contains() {  # what text part
  if [[ "$2" != *"$3"* ]]; then fail "$1: [$3] not found in [$2]"; fi
}

finish() {
  if ((failures > 0)); then
    echo "$failures check(s) failed" >&2
    exit 1
  fi
  echo "all checks passed"
}

# A temporary folder removed when the test ends.
make_scratch() {
  scratch=$(mktemp -d "${TMPDIR:-/tmp}/trainer-packaging-XXXXXX")
  trap 'rm -rf "$scratch"' EXIT
}

# Fails the test, naming the Debian package to install, when a tool it calls
# is missing: a check that cannot run is not a check that passed.
require_tools() {  # tool:package ...
  local pair missing=0
  for pair in "$@"; do
    if ! command -v "${pair%%:*}" >/dev/null; then
      fail "${pair%%:*} is not installed (package ${pair#*:}; tools/setup.sh installs it)"
      missing=1
    fi
  done
  if ((missing)); then finish; fi
}

# The file a file:// address names, percent-decoded: %XX becomes the byte it
# names.
page_of_address() {  # address
  printf '%b' "$(sed 's/%\([0-9A-F][0-9A-F]\)/\\x\1/g' <<<"${1#file://}")"
}

# The pages the start window's link buttons open, for the trainer at
# `program`: each address (as the program works it out, asked through
# guide_address; under `root` for a package unpacked there) is a file that
# forwards to its section, and the guide beside it has that section.
expect_guide_pages() {  # guide_address program [root]
  local tool=$1 program=$2 section address page target guide
  for section in download community; do
    address=$("$tool" "$program" "$section" ${3:+"$3"})
    if [[ $address != file://* ]]; then
      fail "$section: not a file address: $address"
      continue
    fi
    page=$(page_of_address "$address")
    if [[ ! -f $page ]]; then
      fail "$section: $address names no file"
      continue
    fi
    target=$(sed -n 's/.*http-equiv="refresh" content="0; url=\([^"]*\)".*/\1/p' "$page")
    expect_eq "$section: where $page forwards to" "README.html#$section" "$target"
    guide=$(dirname "$page")/README.html
    grep -q "<h2 id=\"$section\">" "$guide" || fail "$section: $guide has no section with the id $section"
  done
}

# The README's tables are tables in the guide, not lines of "|": as many
# tables as the README has, and the hot-key table row by row, each cell as
# the README writes it.
expect_guide_tables() {  # README.html README.md
  local guide=$1 readme=$2 flat rows
  expect_eq "tables in $guide" "$(grep -cE '^\|( *:?-+:? *\|)+$' "$readme")" "$(grep -c '^<table>$' "$guide")"
  expect_eq "lines of the README's table text in $guide" "" "$(grep '^|' "$guide")"
  # The hot-key table's rows from the README, as the HTML of a table body.
  rows=$(sed -n '/^| Key | What it does |$/,/^$/p' "$readme" | tail -n +3 | grep '^|' |
    sed 's/&/\&amp;/g; s/</\&lt;/g; s/>/\&gt;/g; s/^| *//; s/ *|$//; s/ *| */<\/td><td>/g; s/^/<tr><td>/; s/$/<\/td><\/tr>/' |
    tr -d '\n')
  [[ $rows == *"<td>F1</td>"* ]] || fail "the README's hot-key table has no row for F1: [$rows]"
  flat=$(tr -d '\n' <"$guide")
  expect_contains "the hot-key table in $guide" "$flat" \
    "<table><thead><tr><th>Key</th><th>What it does</th></tr></thead><tbody>$rows</tbody></table>"
}
