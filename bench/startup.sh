#!/usr/bin/env bash
# Whole-process start-up: from starting the program (no arguments) to its main window with the
# section drawn on the plot, against a bare Tk window with a small canvas started as its own
# process (wish8.6). Both are measured alike by bench/startup/measure.tcl. Runs under its own
# Xvfb unless DISPLAY is set. Usage: bench/startup.sh BUILD_FOLDER [RUNS]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-build}" && pwd)
runs=${2:-30}
exe="$build/bin/foilwright"
[ -x "$exe" ] || { echo "startup.sh: $exe is not built" >&2; exit 1; }
command -v wish8.6 >/dev/null || { echo "startup.sh: wish8.6 is not installed" >&2; exit 1; }
if [ -z "${DISPLAY:-}" ]; then
  exec "$here/../tests/with-display.sh" bash "$0" "$build" "$runs"
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/prog/database" "$scratch/work"
cp "$exe" "$scratch/prog/foilwright"
# A real database in place, so no download question appears and the library is read as usual.
cat "$here/../tests/fixtures/airfoil_db_core.sql" | sqlite3 "$scratch/prog/database/airfoil.db"
: >"$scratch/in"
cd "$scratch/work"
wish8.6 "$here/startup/measure.tcl" "$runs" "$scratch/in" \
  foilwright "$scratch/prog/foilwright" \
  "bare wish8.6" "wish8.6 $here/startup/bare_window.tcl"
