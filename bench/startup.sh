#!/usr/bin/env bash
# Whole-process start-up: from starting the program (no arguments) to its main window with the
# section drawn on the plot, against a bare Tk window with a small canvas started as its own
# process (wish8.6). Both are measured alike by bench/startup/measure.tcl. Runs under its own
# Xvfb unless DISPLAY is set. Usage: bench/startup.sh BUILD_FOLDER [RUNS]
#
# Where the start-up goes (one run under Xvfb with the fixture database; callgrind instructions,
# perf on-CPU samples, strace time stamps; the machine was busy, so wall times are rough):
#   Tk_Init: 65 % of the 345 M instructions (224 M, as many as in the bare wish).
#     Xlib parsing the locale's Compose file while Tk opens its input method is 42 % of the whole
#     (it is read three times; libX11 keeps no cache for root); Tk's and ttk's own scripts ~10 %,
#     half of it byte-compiling.
#   Before main: loading and relocating 28 shared libraries, 2 % of the instructions. libcurl and
#     libzip, which brought 29 more (TLS, Kerberos, LDAP...), are loaded only when a download or the
#     XFOIL archive needs them: `foilwright --help` went from 14.8 to 7.1 ms (perf stat, 200 runs),
#     and the plotted window 15-20 ms sooner (medians of 30 runs, alternated). ICU is ~1 ms more.
#   App's constructor, 142 widgets: 23 %. Creating the compact layout's widgets 12 % (the first
#     use of each font and widget class is most of it), fontconfig loading its configuration 7 %
#     (under `font families`; the listing itself is 0.05 %: any first text pays that load, the
#     bare window draws none), the database under 1 %.
#   The first turn of the event loop: 8 %. The pane layout's geometry pass 3 %, the first preview
#     and plot drawing 2-3 %.
# So the program's own work (constructor and first turn) is ~30 % of the instructions; the rest is
# what any Tk program pays, plus fontconfig. Wall time also waits on the X server: Tk gives every
# window an input context at its first event, one round trip each (~170 here, a handful in the
# bare window). The program holds input methods off until the first key or button press
# (tk::Interp::defer_input_methods), which saved ~25 ms of the median.
# Medians of 30-40 interleaved runs on a busy 16-core VM (wall times vary by a third between
# batches; the ratio is steadier): before the libraries loaded at need and the held-off input
# methods 2.2-2.3x the bare window, after them 1.8x.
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
sqlite3 "$scratch/prog/database/airfoil.db" <"$here/../tests/fixtures/airfoil_db_core.sql"
: >"$scratch/in"
cd "$scratch/work"
wish8.6 "$here/startup/measure.tcl" "$runs" "$scratch/in" \
  foilwright "$scratch/prog/foilwright" \
  "bare wish8.6" "wish8.6 $here/startup/bare_window.tcl"
