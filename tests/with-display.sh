#!/usr/bin/env bash
# Runs a command under an Xvfb server of its own. The server picks a free display number
# itself (-displayfd), so tests can run in parallel without racing for one. FW_XVFB_SCREEN sets
# the screen (default 1600x1200x24).
set -u
out=$(mktemp)
Xvfb -displayfd 3 -screen 0 "${FW_XVFB_SCREEN:-1600x1200x24}" -nolisten tcp 3>"$out" >/dev/null 2>&1 &
xvfb_pid=$!
cleanup() { kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null; rm -f "$out"; }
trap cleanup EXIT
for _ in $(seq 1 200); do
  [ -s "$out" ] && break
  kill -0 "$xvfb_pid" 2>/dev/null || { echo "with-display: Xvfb did not start" >&2; exit 1; }
  sleep 0.05
done
display=$(head -n 1 "$out")
[ -n "$display" ] || { echo "with-display: Xvfb gave no display number" >&2; exit 1; }
DISPLAY=":$display" "$@"
