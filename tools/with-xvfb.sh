#!/usr/bin/env bash
# Runs a command on a virtual X server of its own. Tests that take keyboard focus, type
# keys or grab the screen must not share a display with other tests running in parallel:
# a window mapped by another test takes the focus away.
set -euo pipefail
dir=$(mktemp -d)
mkfifo "$dir/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$dir/display" >"$dir/xvfb.log" 2>&1 &
server=$!
cleanup() {
  kill "$server" 2>/dev/null || true
  wait "$server" 2>/dev/null || true
  rm -rf "$dir"
}
trap cleanup EXIT
read -r number <"$dir/display"
DISPLAY=":$number" "$@"
