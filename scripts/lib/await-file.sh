# shellcheck shell=bash
# Waiting for a file that another process makes, shared by the test command (scripts/test.sh)
# and the browser build (scripts/build-web.sh). Sourced, not run.
#
#   await_file FILE PRODUCER SECONDS
#       returns 0 once FILE exists. Returns 1, saying why on standard error, when the process
#       PRODUCER (its id; empty: none to watch) has ended without making it, or when SECONDS
#       have passed (empty or 0: no limit). It looks once a second.
await_file() {
  local file=$1 producer=$2 limit=${3:-0} started=$SECONDS
  case $limit in
    *[!0-9]*)
      echo "await_file: \"$limit\" is no whole number of seconds" >&2
      return 1
      ;;
  esac
  until [ -e "$file" ]; do
    if [ -n "$producer" ] && ! kill -0 "$producer" 2> /dev/null; then
      # The producer may have made the file just before it ended.
      [ -e "$file" ] && return 0
      echo "$file did not appear: process $producer, which makes it, has ended without it" >&2
      return 1
    fi
    if [ "$limit" -gt 0 ] && [ $((SECONDS - started)) -ge "$limit" ]; then
      echo "$file did not appear within $limit s" >&2
      return 1
    fi
    sleep 1
  done
}
