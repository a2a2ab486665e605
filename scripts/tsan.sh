#!/usr/bin/env bash
# ThreadSanitizer run of every test program that starts threads: one clang build with
# -fsanitize=thread and the thread rules checked (a model change off the message thread
# aborts), that builds only the test executables named below and
# what they link, then runs each (a large one may name only its threaded suites). Called by
# scripts/fuzz.sh; Z_TSAN=0 skips it. Z_JOBS (default: every core) bounds the build.
# The application's tests (test_app) need the GUI: by default the one build is a GUI build
# (build-tsan-gui/, test_app under Xvfb without a display) that also runs the application's online
# suites; Z_TSAN_APP=0 leaves them out and builds without the GUI (build-tsan/); Z_TSAN_GUI=1 runs
# test_app in full. Z_TSAN_SET=network builds without the GUI and runs only the network, proxy
# and Lua programs (what the test command runs). Z_TSAN_SET=changed (for a branch before it
# lands) runs only the programs whose code changed since Z_TSAN_BASE (default: the merge base
# with main; on main, the commit before): each program by the folders it is built from, the
# application's online suites by the window layers and their tests only (their build is the one
# that does not fit CI's time; lower layers are covered by the lower programs there and by the
# whole set run apart). A change outside the source and test folders (build files, resources,
# these scripts) selects every program but the application's.
set -euo pipefail
cd "$(dirname "$0")/.."
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
jobs=${Z_JOBS:-$(nproc)}
if [ "${Z_TSAN:-1}" = 0 ]; then
    exit 0
fi

# The test executables run under the sanitizer, each as "target" or "target:gtest filter"
# (a missing one is skipped).
runs=(
    test_network
    # The stop suites tear down process-wide services: they run in a process of their own.
    'test_proxy:-ZProxyLayerStopTest.*:VarnelloProxyStop.*:ZRaruzoviruJourneyTest.*'
    'test_proxy:ZProxyLayerStopTest.*:VarnelloProxyStop.*:ZRaruzoviruJourneyTest.*'
    test_lua
    test_model # with the control-logic blocks' loopback suites (ZCTL*)
)
if [ "${Z_TSAN_SET:-all}" = network ]; then
    runs=("${runs[@]:0:4}")
    Z_TSAN_APP=0
fi
# The online suites of the application: its threads beside the message thread and the windows.
app_online='test_app:JourneyOnline*:Network*:*Online*:ZNetworkView*:ZDeviceSetup*'

# The folders each program is built from (extended regular expressions over changed paths).
lower='src/(texts|core|definitions|objects|ids)/|tests/common/'
declare -A builtFrom=(
    [test_network]="$lower|src/network/|tests/network/"
    [test_proxy]="$lower|src/(network|proxy)/|tests/(network|proxy)/"
    [test_lua]="$lower|src/(network|proxy|lua)/|tests/(network|lua)/"
    [test_model]="$lower|src/(network|proxy|lua|model)/|tests/(network|model)/"
    [test_app]='src/(export|gui|app)/|tests/(common|gui|app)/'
)
# Changes that touch no test program's code.
untested='^(docs|bench|fuzz)/|\.md$'

# The paths changed since the base (committed or not); fails when the base is unknown.
changed_paths() {
    local base=${Z_TSAN_BASE:-}
    if [ -z "$base" ]; then
        local main
        main=$(git rev-parse -q --verify main 2>/dev/null || true)
        if [ -n "$main" ] && [ "$main" != "$(git rev-parse HEAD)" ]; then
            base=$(git merge-base HEAD main)
        else
            base=$(git rev-parse -q --verify HEAD~1)
        fi
    fi
    git diff --name-only "$base" --
}

if [ "${Z_TSAN_SET:-all}" = changed ]; then
    if ! paths=$(changed_paths 2>/dev/null); then
        echo "tsan: no base to compare with; every program runs"
    else
        paths=$(grep -Ev "$untested" <<<"$paths" || true)
        everything=$(grep -Ev '^(src|tests)/' <<<"$paths" || true)
        picked=()
        for run in "${runs[@]}"; do
            if [ -n "$everything" ] || grep -Eq "^(${builtFrom[${run%%:*}]})" <<<"$paths"; then
                picked+=("$run")
            fi
        done
        runs=("${picked[@]}")
        if ! grep -Eq "^(${builtFrom[test_app]})" <<<"$paths"; then
            Z_TSAN_APP=0
        fi
        echo "tsan: changed since the base: ${runs[*]:-nothing}$([ "${Z_TSAN_APP:-1}" != 0 ] && echo " + application")"
        if [ "${#runs[@]}" = 0 ] && [ "${Z_TSAN_APP:-1}" = 0 ]; then
            exit 0
        fi
    fi
fi

san="-fsanitize=thread -fno-omit-frame-pointer -gline-tables-only -O1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config"
mkdir -p "$HOME"
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$PWD/scripts/tsan.supp"
export Z_TEST_SOURCE_DIR="$PWD"
status=0

# Configures and builds the folder ($1) with the GUI on or off ($2), then runs the executables
# named after them.
tsan_build_and_run() {
    local dir=$1 gui=$2
    shift 2
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
        -DCMAKE_C_FLAGS="$san" -DCMAKE_CXX_FLAGS="$san" \
        -DCMAKE_C_FLAGS_RELEASE="" -DCMAKE_CXX_FLAGS_RELEASE="-DNDEBUG" \
        -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread -Wl,--compress-debug-sections=zlib" \
        -DZ_WITH_GUI="$gui" -DZ_BUILD_TESTS=ON -DZ_BUILD_BENCH=OFF -DZ_BUILD_FUZZERS=OFF \
        -DZ_CHECK_THREAD_RULES=ON >/dev/null

    local present=() run target filter exe xvfb
    for run in "$@"; do
        if ninja -C "$dir" -t query "${run%%:*}" >/dev/null 2>&1; then
            present+=("$run")
        fi
    done
    if [ "${#present[@]}" = 0 ]; then
        echo "tsan: no test executables to run in $dir"
        return 0
    fi
    cmake --build "$dir" -j "$jobs" --target "${present[@]%%:*}"

    # The programs put device stand-ins on the same fixed loopback ports: where each may have a
    # network namespace of its own (scripts/isolated.sh) they run side by side, otherwise in turn.
    local side=0 i=0 done_runs=0 pids=() logs=()
    finish_run() {
        local ok=1
        wait "${pids[$1]}" || ok=0
        cat "${logs[$1]}"
        if [ "$ok" = 0 ]; then
            echo "tsan: $(head -n 1 "${logs[$1]}" | sed 's/^tsan: //') failed"
            status=1
        fi
    }
    if bash scripts/isolated.sh --overlap; then side=1; fi
    for run in "${present[@]}"; do
        target=${run%%:*}
        filter='*'
        if [ "$run" != "$target" ]; then
            filter=${run#*:}
        fi
        exe=$(find "$dir/tests" -maxdepth 2 -type f -name "$target" | head -n 1)
        xvfb=()
        if [ "$target" = test_app ] && [ -z "${DISPLAY:-}" ]; then xvfb=(xvfb-run -a); fi
        if [ "$side" = 1 ]; then
            # At most as many at once as the build had jobs (two at least).
            while [ "$((i - done_runs))" -ge "$((jobs > 2 ? jobs : 2))" ]; do
                finish_run "$done_runs"
                done_runs=$((done_runs + 1))
            done
            logs+=("$work/run$i.log")
            echo "tsan: $target ($filter)" >"$work/run$i.log"
            bash scripts/isolated.sh "${xvfb[@]}" "$exe" --gtest_brief=1 --gtest_filter="$filter" \
                >>"$work/run$i.log" 2>&1 &
            pids+=($!)
            i=$((i + 1))
            continue
        fi
        echo "tsan: $target ($filter)"
        if ! "${xvfb[@]}" "$exe" --gtest_brief=1 --gtest_filter="$filter"; then
            echo "tsan: $target failed"
            status=1
        fi
    done
    while [ "$done_runs" -lt "$i" ]; do
        finish_run "$done_runs"
        done_runs=$((done_runs + 1))
    done
}

# One build serves every run: with the application's suites it is the GUI build, so nothing is
# compiled twice under this sanitizer.
if [ "${Z_TSAN_GUI:-0}" = 1 ]; then
    tsan_build_and_run build-tsan-gui ON "${runs[@]}" test_app
elif [ "${Z_TSAN_APP:-1}" != 0 ]; then
    tsan_build_and_run build-tsan-gui ON "${runs[@]}" "$app_online"
else
    tsan_build_and_run build-tsan OFF "${runs[@]}"
fi
exit "$status"
