#!/usr/bin/env bash
# Whole-process time of the command line: one STL export and one quick estimate, each run from a
# copy of the program in a scratch program folder. Usage: bench/cli.sh BUILD_FOLDER
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
exe="$build/bin/foilwright"
[ -x "$exe" ] || { echo "cli.sh: $exe is not built" >&2; exit 1; }
command -v hyperfine >/dev/null || { echo "cli.sh: hyperfine is not installed" >&2; exit 1; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/prog" "$scratch/work"
cp "$exe" "$scratch/prog/foilwright"
cd "$scratch/work"

# hyperfine prints means; the medians come from its JSON export.
hyperfine --warmup 5 --min-runs 50 --export-json "$scratch/results.json" \
  -n "export 2412 --format stl" "$scratch/prog/foilwright export 2412 --format stl" \
  -n "analyze 2412" "$scratch/prog/foilwright analyze 2412"
/usr/bin/python3 - "$scratch/results.json" <<'PY'
import json, sys
for r in json.load(open(sys.argv[1]))["results"]:
    print(f"median {r['median'] * 1000:.2f} ms  foilwright {r['command']}")
PY
