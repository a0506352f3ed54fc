#!/usr/bin/env bash
# Runs a command on a virtual X server of its own. Tests that take keyboard focus, type
# keys or grab the screen must not share a display with other tests running in parallel:
# a window mapped by another test takes the focus away.
#
# Display numbers are drawn at random from a high range rather than taken lowest-first:
# a number that another test's server has just given up can still lose its socket to that
# server's shutdown.
set -euo pipefail
log=$(mktemp)
server=
cleanup() {
  if [[ -n "$server" ]]; then
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
  fi
  rm -f "$log"
}
trap cleanup EXIT

for attempt in $(seq 1 20); do
  number=$(( 200 + RANDOM % 3000 ))
  [[ -e "/tmp/.X${number}-lock" || -e "/tmp/.X11-unix/X${number}" ]] && continue
  Xvfb ":$number" -screen 0 1280x1024x24 -nolisten tcp >"$log" 2>&1 &
  server=$!
  for _ in $(seq 1 100); do
    [[ -S "/tmp/.X11-unix/X${number}" ]] && break
    kill -0 "$server" 2>/dev/null || break
    sleep 0.05
  done
  if kill -0 "$server" 2>/dev/null && [[ -S "/tmp/.X11-unix/X${number}" ]]; then
    DISPLAY=":$number" "$@"
    exit $?
  fi
  wait "$server" 2>/dev/null || true
  server=
done
echo "with-xvfb: could not start an X server" >&2
cat "$log" >&2
exit 1
