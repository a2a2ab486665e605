#!/usr/bin/env bash
# Runs every benchmark, one process per source file of bench/ (a crash or hang loses only that
# group), and prints one table: benchmark, goal, measured figure, met or not. A benchmark states
# each goal as a pair of counters: NAME and NAME_goal_at_most (or NAME_goal_at_least).
# Not a gate: timings vary with the machine's load. Builds build/bench/zbench first unless
# Z_BENCH_NO_BUILD=1.
#   scripts/bench.sh [group regex]     e.g. scripts/bench.sh 'ProjectFile|XMLParser'
# Z_BENCH_TIMEOUT: seconds per group (default 900). Z_BENCH_OUT: folder for the JSON (default a
# temporary one; groups run again there replace their earlier results). Z_BENCH_EXE: another
# benchmark executable (default build/bench/zbench, which is then built first).
set -uo pipefail
cd "$(dirname "$0")/.."
root=$PWD
exe=${Z_BENCH_EXE:-build/bench/zbench}
if [ "${Z_BENCH_NO_BUILD:-0}" != 1 ] && [ -z "${Z_BENCH_EXE:-}" ]; then
    CCACHE_BASEDIR=$root CCACHE_NOHASHDIR=1 cmake --build build -j "${Z_BENCH_JOBS:-3}" --target zbench >/dev/null || exit 1
fi
[ -x "$exe" ] || { echo "no $exe (configure with -DZ_BUILD_BENCH=ON)"; exit 1; }
out=${Z_BENCH_OUT:-$(mktemp -d /tmp/zbench-out-XXXXXX)}
mkdir -p "$out"
only=${1:-.}
xvfb=()
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then xvfb=(xvfb-run -a); fi

for source in bench/*.cpp; do
    group=$(basename "$source" .cpp)
    names=$(grep -oE '^BENCHMARK\((BM_[A-Za-z0-9_]+)\)' "$source" | sed -E 's/BENCHMARK\((.*)\)/\1/' | paste -sd'|')
    [ -n "$names" ] || continue
    echo "$group" | grep -qE "$only" || continue
    echo "running $group" >&2
    timeout "${Z_BENCH_TIMEOUT:-900}" "${xvfb[@]}" "$exe" --benchmark_filter="^($names)(/|$)" \
        --benchmark_format=console --benchmark_out_format=json --benchmark_out="$out/$group.json" \
        >"$out/$group.log" 2>&1
    echo $? >"$out/$group.rc"
    echo "$names" >"$out/$group.names"
done

python3 - "$out" <<'EOF'
import json, os, sys
out = sys.argv[1]
rows = []
for name in sorted(os.listdir(out)):
    if not name.endswith('.rc'):
        continue
    group = name[:-3]
    rc = int(open(os.path.join(out, name)).read().strip() or 1)
    expected = open(os.path.join(out, group + '.names')).read().strip().split('|')
    seen = set()
    try:
        data = json.load(open(os.path.join(out, group + '.json')))
        benchmarks = data.get('benchmarks', [])
    except Exception:
        benchmarks = []
    for b in benchmarks:
        # Repeated benchmarks give their median; single runs their one row.
        if b.get('run_type') == 'aggregate' and b.get('aggregate_name') != 'median':
            continue
        if b.get('run_type') == 'iteration' and b.get('repetitions', 1) > 1:
            continue
        label = b.get('run_name', b['name'])
        seen.add(label.split('/')[0])
        if 'housekeeping' in b:
            continue
        if b.get('error_occurred'):
            rows.append((label, '-', 'error: ' + b.get('error_message', ''), 'ERROR'))
            continue
        goals = 0
        for key, goal in b.items():
            for suffix, at_most in (('_goal_at_most', True), ('_goal_at_least', False)):
                if key.endswith(suffix):
                    figure = key[:-len(suffix)]
                    measured = b.get(figure)
                    goals += 1
                    if measured is None:
                        rows.append((label + ' ' + figure, ('<= ' if at_most else '>= ') + '%.4g' % goal, 'missing', 'NO'))
                        continue
                    met = measured <= goal if at_most else measured >= goal
                    rows.append((label + ' ' + figure, ('<= ' if at_most else '>= ') + '%.4g' % goal, '%.4g' % measured,
                                 'yes' if met else 'NO'))
        if goals == 0:
            rows.append((label, 'none stated', '%.4g %s' % (b.get('real_time', 0), b.get('time_unit', '')), '-'))
    for missing in expected:
        if missing not in seen:
            rows.append((group + ': ' + missing, '-', 'not run (group exit %d)' % rc, 'ERROR'))
width = max([len(r[0]) for r in rows] + [9])
print('%-*s  %-14s  %-24s  %s' % (width, 'benchmark', 'goal', 'measured', 'met'))
for r in rows:
    print('%-*s  %-14s  %-24s  %s' % (width, r[0], r[1], r[2], r[3]))
met = sum(1 for r in rows if r[3] == 'yes')
missed = sum(1 for r in rows if r[3] == 'NO')
errors = sum(1 for r in rows if r[3] == 'ERROR')
print('\n%d goals met, %d missed, %d errors; JSON and logs in %s' % (met, missed, errors, out))
EOF
