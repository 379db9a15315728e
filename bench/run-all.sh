#!/usr/bin/env bash
# Runs every benchmark of a build folder: the Google Benchmark targets, then the timing scripts.
set -euo pipefail
build=${1:-build}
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
