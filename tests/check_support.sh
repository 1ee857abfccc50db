# Sourced by the shell checks: a work folder removed at the end, failures counted rather
# than fatal (so one run reports every failing check), and the verdict.
#
#   check_start NAME    the work folder in $work
#   fail MESSAGE        one failed check
#   check_end NAME      exits 1 when any check failed, else says they passed

check_start() {
  work=$(mktemp -d "${TMPDIR:-/tmp}/tarvo-$1.XXXXXX")
  trap 'rm -rf -- "$work"' EXIT
  failures=0
}

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

check_end() {
  if [ "$failures" -ne 0 ]; then
    echo "$failures $1 check(s) failed" >&2
    exit 1
  fi
  echo "$1 checks passed"
}
