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
