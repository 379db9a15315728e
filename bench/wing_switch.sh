#!/usr/bin/env bash
# Whole-process figures of the 3-D view at the largest point count: the program runs under its own
# Xvfb, a wish script drives its window through Tk's send (100000 points per side in the 2-D view,
# then the switch to 3-D, each until the repaint is done) and /usr/bin/time reports the program's
# peak memory. Usage: bench/wing_switch.sh BUILD_FOLDER [POINTS_PER_SIDE]
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
points=${2:-100000}
root=$(cd "$(dirname "$0")/.." && pwd)
exe="$build/bin/foilwright"
[ -x "$exe" ] || { echo "wing_switch.sh: $exe is not built" >&2; exit 1; }
command -v wish >/dev/null || { echo "wing_switch.sh: wish is not installed" >&2; exit 1; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# A program folder of its own with the fixture database, so the start asks nothing.
mkdir -p "$scratch/prog/database"
cp -r "$exe" "$build/bin/images" "$build/bin/docs" "$build/bin/LICENSE" "$scratch/prog/"
/usr/bin/python3 - "$root/tests/fixtures/airfoil_db_core.sql" "$scratch/prog/database/airfoil.db" <<'PY'
import sqlite3, sys
sqlite3.connect(sys.argv[2]).executescript(open(sys.argv[1]).read())
PY

cat >"$scratch/drive.tcl" <<'TCL'
wm withdraw .
set points [lindex $argv 0]
# The window registers under Tk's default name, "tk".
for {set i 0} {$i < 300 && [catch {send tk {winfo exists .}}]} {incr i} { after 100 }
send tk {update}
# The view selector, and the points-per-side variable: the one form variable holding "100" that no
# widget of the main window shows (the field is in the advanced options window).
set shown {}
set combo ""
proc walk {w} {
  global shown combo
  foreach c [send tk [list winfo children $w]] {
    foreach option {-textvariable -variable} { catch {lappend shown [send tk [list $c cget $option]]} }
    if {[send tk [list winfo class $c]] eq "TCombobox" && [send tk [list $c cget -values]] eq "2D 3D"} { set combo $c }
    walk $c
  }
}
walk .
set points_var ""
foreach v [send tk {info globals fw_*}] {
  if {[send tk [list set ::$v]] eq "100" && [lsearch $shown ::$v] < 0} { set points_var ::$v }
}
if {$combo eq "" || $points_var eq ""} { puts stderr "drive.tcl: view selector or points field not found"; exit 1 }
proc select {view} {
  global combo
  set start [clock microseconds]
  send tk [list $combo set $view]
  send tk [list event generate $combo <<ComboboxSelected>>]
  send tk {update idletasks}
  return [format %.0f [expr {([clock microseconds] - $start) / 1000.0}]]
}
send tk [list set $points_var $points]
puts "2-D view at $points points per side: [select 2D] ms"
puts "switch to 3-D: [select 3D] ms"
puts "back to 2-D: [select 2D] ms"
send tk {destroy .}
exit
TCL

cat >"$scratch/run.sh" <<SH
#!/usr/bin/env bash
/usr/bin/time -v "$scratch/prog/foilwright" >/dev/null 2>"$scratch/time.txt" &
wish "$scratch/drive.tcl" $points
wait
awk -F': ' '/Maximum resident set size/ { printf "program peak memory: %.0f MB\\n", \$2 / 1024 }' "$scratch/time.txt"
SH
chmod +x "$scratch/run.sh"
bash "$root/tests/with-display.sh" "$scratch/run.sh"
