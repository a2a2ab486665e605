#!/usr/bin/env bash
# Finds tests that pass by the luck of the clock: runs test programs, as ctest runs them in each
# build folder, again and again (--gtest_repeat, --gtest_shuffle) on a starved machine. Each
# program is pinned to two cores that two busy loops also run on, in a network namespace of its
# own (scripts/isolated.sh), under Xvfb when there is no display; programs run side by side on
# disjoint core pairs. Lists each test that failed at least once and exits 1 if any did (or a
# program crashed or hung).
#   bash scripts/repeat_tests.sh [-n repeats] [-b "build build-fuzz build-tsan"] [-c cores]
#                                [-f gtest-filter] [-s shards] [-p per-pair] [name…]
# name: a ctest test (proxy, proxy_alone, app) or a program (test_proxy: every test running it);
# none: every test program of each build. -n: repeats (default 20). -c: the cores to use, as
# taskset takes them (default: every core), paired in order. -f: runs only the tests the filter
# names (in place of the program's own filter). -s: splits each program into that many shards
# (GTEST_TOTAL_SHARDS), each run on a core pair of its own, so a long program's repeats use more
# pairs; every test still runs the given number of times. -p: how many programs share a core pair
# at once (default 1), for programs that mostly wait (the window tests); each pair keeps its two
# busy loops whatever the count. A test whose suites tear down
# process-wide services (<layer>_alone) runs in a fresh process each repeat. Z_REPEAT_TIMEOUT
# (seconds, default 7200) bounds a program's whole run: a hang.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
repeats=20
builds="build build-fuzz build-tsan"
cores="0-$(($(nproc) - 1))"
filter=""
shards=1
perPair=1
while getopts "n:b:c:f:s:p:" option; do
    case $option in
        n) repeats=$OPTARG ;;
        b) builds=$OPTARG ;;
        c) cores=$OPTARG ;;
        f) filter=$OPTARG ;;
        s) shards=$OPTARG ;;
        p) perPair=$OPTARG ;;
        *) exit 2 ;;
    esac
done
shift $((OPTIND - 1))
names=("$@")
limit=${Z_REPEAT_TIMEOUT:-7200}

# The cores as a list, then in pairs.
cpus=()
IFS=, read -ra ranges <<<"$cores"
for range in "${ranges[@]}"; do
    if [[ $range == *-* ]]; then
        for ((c = ${range%-*}; c <= ${range#*-}; ++c)); do cpus+=("$c"); done
    else
        cpus+=("$range")
    fi
done
pairs=()
for ((i = 0; i + 1 < ${#cpus[@]}; i += 2)); do pairs+=("${cpus[i]},${cpus[i + 1]}"); done
if [ "${#pairs[@]}" = 0 ]; then
    echo "repeat: needs two cores at least (-c $cores)" >&2
    exit 2
fi
bash scripts/isolated.sh --check || { echo "repeat: scripts/isolated.sh cannot make a network namespace here" >&2; exit 2; }
# Without a display each program gets a virtual one. Not xvfb-run -a: programs started at the same
# moment pick the same free number, and the one whose server fails talks to the other's.
xvfb=0
if [ -z "${DISPLAY:-}" ]; then xvfb=1; fi
# A display number no server holds and no other program of a repeat run has reserved (under a lock).
reserve_display() {
    local n fd
    exec {fd}>/tmp/zrepeat-displays.lock
    flock "$fd"
    for ((n = 200; ; n++)); do
        [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/zrepeat-display-$n" ] || break
    done
    : >"/tmp/zrepeat-display-$n"
    exec {fd}>&-
    echo "$n"
}

work=$(mktemp -d)
# The busy loops and the programs (each in the process group of its time limit) still running,
# ended however the script ends. Each has a file named by its process ID while it runs: a finished
# one's ID may be another process's by then.
mkdir "$work/running"
stop_all() {
    local file
    for file in "$work"/running/hog.*; do [ -e "$file" ] && kill "${file##*.}" 2>/dev/null || true; done
    for file in "$work"/running/program.*; do [ -e "$file" ] && kill -- "-${file##*.}" 2>/dev/null || true; done
    rm -rf "$work"
}
trap stop_all EXIT
trap 'exit 130' INT TERM
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$root/scripts/tsan.supp"

# The runs: one line each, "build<TAB>test<TAB>alone<TAB>shell command", from ctest's own list.
runs=$work/runs
: >"$runs"
for build in $builds; do
    if [ ! -f "$build/CTestTestfile.cmake" ]; then
        echo "repeat: $build is not configured; skipped"
        continue
    fi
    (cd "$build" && ctest --show-only=json-v1) | python3 -c '
import json, os, shlex, sys
build, filter, shards, names = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4:]
for test in json.load(sys.stdin)["tests"]:
    command = test.get("command")
    if not command or not os.path.basename(command[0]).startswith("test_") or not os.path.exists(command[0]):
        continue
    program = os.path.basename(command[0])
    if names and test["name"] not in names and program not in names:
        continue
    properties = {p["name"]: p["value"] for p in test.get("properties", [])}
    alone = "1" if test["name"].endswith("_alone") else "0"
    for shard in range(shards):
        env = ["env"] + properties.get("ENVIRONMENT", [])
        name = test["name"]
        if shards > 1:
            env += ["GTEST_TOTAL_SHARDS=%d" % shards, "GTEST_SHARD_INDEX=%d" % shard]
            name += "-shard%d" % shard
        line = "cd " + shlex.quote(properties.get("WORKING_DIRECTORY", ".")) + " && exec " + shlex.join(env + command)
        if filter:
            line += " " + shlex.quote("--gtest_filter=" + filter)
        print(build, name, alone, line, sep="\t")
' "$build" "$filter" "$shards" "${names[@]}" >>"$runs"
done
if [ ! -s "$runs" ]; then
    echo "repeat: no test programs to run" >&2
    exit 2
fi

# Runs the command under the time limit on the core pair, in a network namespace; returns its status.
limited() {
    local pair=$1 command=$2 pid display="" run=()
    if [ "$xvfb" = 1 ]; then
        display=$(reserve_display)
        run=(xvfb-run -n "$display")
    fi
    timeout "$limit" taskset -c "$pair" bash scripts/isolated.sh "${run[@]}" bash -c "$command" &
    pid=$!
    : >"$work/running/program.$pid"
    local status=0
    wait "$pid" || status=$?
    rm -f "$work/running/program.$pid"
    [ -z "$display" ] || rm -f "/tmp/zrepeat-display-$display"
    return "$status"
}

# Two busy loops on each core pair for the whole run.
start_hogs() {
    local pair hog i
    for pair in "${pairs[@]}"; do
        for i in 1 2; do
            taskset -c "$pair" sh -c 'while :; do :; done' &
            hog=$!
            : >"$work/running/hog.$hog"
        done
    done
}

# Runs one program on its core pair (where the busy loops run); its output goes to $4.
run_one() {
    local pair=$1 alone=$2 command=$3 log=$4 status=0 i
    if [ "$alone" = 1 ]; then
        for ((i = 1; i <= repeats; ++i)); do
            echo "Repeating all tests (iteration $i) . . ." >>"$log"
            limited "$pair" "$command --gtest_shuffle --gtest_random_seed=$i" >>"$log" 2>&1 || status=$?
        done
    else
        limited "$pair" "$command --gtest_repeat=$repeats --gtest_shuffle" >"$log" 2>&1 || status=$?
    fi
    return "$status"
}

# Every run, as many at once as there are core pairs.
declare -A pairOf=() nameOf=() logOf=() startOf=()
free=()
for ((i = 0; i < perPair; ++i)); do free+=("${pairs[@]}"); done
start_hogs
failed=0
report=$work/report
: >"$report"
finish() {
    local pid=$1 status=$2 name=${nameOf[$1]} log=${logOf[$1]}
    local seconds=$(($(date +%s) - ${startOf[$1]}))
    free+=("${pairOf[$1]}")
    local tests
    # A failing test's own line carries its time; the summary's list does not.
    tests=$(sed -nE 's/^\[  FAILED  \] ([^ ,]+)(, .*)? \([0-9]+ ms\)$/\1/p' "$log" | sort | uniq -c |
        awk '{printf "%s (%s of '"$repeats"')\n", $2, $1}' || true)
    if [ "$status" = 0 ] && [ -z "$tests" ]; then
        echo "repeat: $name: $repeats repeats passed (${seconds}s)"
        return
    fi
    failed=1
    if [ "$status" = 124 ]; then
        echo "repeat: $name: hung (stopped after ${limit}s)"
    else
        echo "repeat: $name: FAILED (exit $status, ${seconds}s); its output: $log"
    fi
    if [ -n "$tests" ]; then
        sed "s|^|$name: |" <<<"$tests" | tee -a "$report"
    else
        echo "$name: the program ended early (exit $status): a crash or a sanitizer report" | tee -a "$report"
        tail -n 30 "$log"
    fi
}
# Waits for one run to end and reports it.
reap_one() {
    local pid="" status=0
    wait -n -p pid "${!pairOf[@]}" || status=$?
    finish "$pid" "$status"
    unset "pairOf[$pid]"
}
# The programs' output stays for a look at what failed.
keep=${Z_REPEAT_LOGS:-$root/build/repeat-logs}
mkdir -p "$keep"
while IFS=$'\t' read -r build name alone command; do
    while [ "${#free[@]}" = 0 ]; do reap_one; done
    pair=${free[0]}
    free=("${free[@]:1}")
    log="$keep/$build-$name.log"
    run_one "$pair" "$alone" "$command" "$log" &
    pid=$!
    pairOf[$pid]=$pair
    nameOf[$pid]="$build $name"
    logOf[$pid]=$log
    startOf[$pid]=$(date +%s)
    echo "repeat: $build $name on cores $pair"
done <"$runs"
while [ "${#pairOf[@]}" -gt 0 ]; do reap_one; done

if [ "$failed" = 0 ]; then
    echo "repeat: every test passed $repeats times"
    exit 0
fi
echo "repeat: tests that failed at least once:"
cat "$report"
exit 1
