#!/usr/bin/env bash
# Runs every benchmark of a build folder: the Google Benchmark targets, then the timing scripts.
set -euo pipefail
build=${1:-build}
# The window benchmarks need a display; without one, everything runs under an Xvfb of its own, as
# the tests do.
if [ -z "${DISPLAY:-}" ]; then
  exec "$(dirname "$0")/../tests/with-display.sh" bash "$0" "$build"
fi
for exe in "$build"/bench/*/*_bench; do
  [ -x "$exe" ] || continue
  echo "== $exe"
  "$exe"
done
for script in "$(dirname "$0")"/*.sh; do
  [ "$(basename "$script")" = "run-all.sh" ] && continue
  echo "== $script"
  bash "$script" "$build"
done
