#!/usr/bin/env bash
# Installs what is missing, builds everything (application, tests, benchmarks,
# fuzzers) and runs every test once: the lower layers' unit tests and the fuzzers
# in the sanitizer build (scripts/fuzz.sh, fuzzers for a time budget), then the
# GUI layers' tests and the checks in the release build, under Xvfb when there is
# no display (beside the sanitizer stage where scripts/isolated.sh can give them a
# network namespace of their own and the machine has 4 cores or more; Z_TEST_OVERLAP=0: after
# it, Z_TEST_OVERLAP=1: beside it on fewer cores too). Each test is built
# once: the release build leaves out the lower layers' tests, which the sanitizer
# build holds.
set -euo pipefail
cd "$(dirname "$0")/.."
# ccache hits survive a clone in another folder.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
bash scripts/setup.sh tests
jobs=$(nproc)

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DZ_WITH_GUI=ON -DZ_BUILD_TESTS=ON -DZ_BUILD_BENCH=ON \
    -DZ_BUILD_LAYER_TESTS=OFF
cmake --build build -j "$jobs"

# A full third build for ThreadSanitizer does not fit in CI's time: here it builds only the network,
# proxy and Lua programs and runs them (Z_TSAN_SET=network); scripts/tsan.sh runs the whole set apart
# (Z_TSAN_SET=all runs it here, Z_TSAN_SET=changed the programs whose code changed since the merge
# base with main, Z_TSAN=0 skips it). The fuzzers get two minutes here (Z_FUZZ_BUDGET).
sanitizers() {
    Z_TSAN=${Z_TSAN:-1} Z_TSAN_SET=${Z_TSAN_SET:-network} Z_TSAN_APP=${Z_TSAN_APP:-0} \
        Z_FUZZ_BUDGET=${Z_FUZZ_BUDGET:-120} bash scripts/fuzz.sh
}

xvfb=()
if [ -z "${DISPLAY:-}" ]; then xvfb=(xvfb-run -a); fi
# The window programs (gui, app) mostly wait on windows, the application's own processes and device
# stand-ins. Where scripts/isolated.sh can give a process a network namespace of its own, each runs
# in Z_WINDOW_SHARDS parts side by side (GoogleTest's shards), each part with a display (Xvfb) and
# a network of its own, beside the checks; Z_WINDOW_SHARDS=1 runs them one after the other on one
# display.
release_tests() {
    local shards=${Z_WINDOW_SHARDS:-4}
    if [ "$shards" -le 1 ] || ! bash scripts/isolated.sh --check; then
        (cd build && "${xvfb[@]}" ctest --output-on-failure -j "$jobs")
        return
    fi
    local pids=() logs=() status=0 i program
    (cd build && ctest --output-on-failure -j "$jobs" -E '^(gui|app)$') >build/release-checks.log 2>&1 &
    pids+=($!)
    logs+=(build/release-checks.log)
    for program in app gui; do
        for ((i = 0; i < shards; ++i)); do
            GTEST_TOTAL_SHARDS=$shards GTEST_SHARD_INDEX=$i bash scripts/isolated.sh xvfb-run -a \
                bash -c "cd build && ctest --output-on-failure -R '^$program\$'" >"build/release-$program-$i.log" 2>&1 &
            pids+=($!)
            logs+=("build/release-$program-$i.log")
        done
    done
    for i in "${!pids[@]}"; do
        wait "${pids[i]}" || status=1
        echo "${logs[i]}:"
        cat "${logs[i]}"
    done
    return "$status"
}

# The release tests mostly wait on windows and device stand-ins. Where the machine gives each its
# own network namespace and has cores to spare for both (scripts/isolated.sh --overlap), they run
# beside the sanitizer builds, whose compilers yield to them; otherwise one after the other.
if bash scripts/isolated.sh --overlap; then
    log=build/release-tests.log
    echo "release tests: running beside the sanitizer builds (output in $log)"
    bash scripts/isolated.sh bash -c "$(declare -f release_tests); $(declare -p xvfb jobs); release_tests" \
        >"$log" 2>&1 &
    release=$!
    san_status=0
    nice -n 10 bash -c "$(declare -f sanitizers); sanitizers" || san_status=$?
    release_status=0
    wait "$release" || release_status=$?
    echo "release tests:"
    cat "$log"
    if [ "$san_status" != 0 ] || [ "$release_status" != 0 ]; then
        echo "failed: sanitizer stage $san_status, release tests $release_status"
        exit 1
    fi
else
    sanitizers
    release_tests
fi
