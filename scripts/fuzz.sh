#!/usr/bin/env bash
# One clang build with AddressSanitizer and UndefinedBehaviorSanitizer (no GUI; JUCE compiled once)
# holds the libFuzzer targets and the unit tests of the layers below the GUI, with the thread rules
# checked (a model change off the message thread aborts). It runs, in order:
#   1. those unit tests (skipped with Z_SANITIZER_TESTS=0) and the tests of the threaded layers
#      under ThreadSanitizer in a build of their own (scripts/tsan.sh; Z_TSAN=0 skips it), the
#      unit tests beside that build (its compilers yielding to them) where scripts/isolated.sh can
#      give them a network namespace and the machine has 4 cores or more (Z_TEST_OVERLAP=0: one
#      after the other; 1: side by side on fewer cores too);
#   2. every committed input of every target once, in full: seeds and fuzz/corpus/<target>/regressions/;
#   3. the targets for one total budget of Z_FUZZ_BUDGET seconds of wall time (default 240; 0 skips),
#      Z_JOBS (default: every core) at a time, the budget's core-seconds shared evenly among the
#      targets (at least one second each; Z_FUZZ_SECONDS sets a time per target instead),
#      from seed Z_FUZZ_SEED (default 1). A fixed seed makes the run a gate: the same code and corpus
#      try the same inputs, and a slower machine tries fewer of them, never others. Set Z_FUZZ_SEED=0
#      (a random seed) to hunt for new faults.
# Every input that crashes, leaks, runs out of memory or takes longer than Z_FUZZ_TIMEOUT seconds
# (default 30: a hang, not a speed goal; the largest committed input takes about 5 s under the
# sanitizers on a busy machine, and speed is measured in bench/) is copied to
# fuzz/corpus/<target>/regressions/, to be committed with its fix.
set -euo pipefail
cd "$(dirname "$0")/.."
# ccache hits survive a clone in another folder.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
budget=${Z_FUZZ_BUDGET:-240}
timeout=${Z_FUZZ_TIMEOUT:-30}
seed=${Z_FUZZ_SEED:-1}
jobs=${Z_JOBS:-$(nproc)}
# Line tables are all a sanitizer report needs; with compressed debug sections and no
# position-independent relocations, a linked executable takes half the disk space it did with full
# debug data (CI machines may have little).
san="-fsanitize=address -fno-omit-frame-pointer -gline-tables-only -O1"
# UndefinedBehaviorSanitizer's checks and the fuzzers' coverage go on our own code only (the layers
# and the fuzzers), not on JUCE or the tests' own code.
product="-fsanitize=undefined,fuzzer-no-link;-fno-sanitize-recover=all"
link="-fsanitize=address,undefined -no-pie -Wl,--compress-debug-sections=zlib"
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_C_FLAGS="$san" -DCMAKE_CXX_FLAGS="$san" \
    -DCMAKE_C_FLAGS_RELEASE="" -DCMAKE_CXX_FLAGS_RELEASE="-DNDEBUG" \
    -DCMAKE_EXE_LINKER_FLAGS="$link" \
    -DZ_WITH_GUI=OFF -DZ_BUILD_TESTS=ON -DZ_BUILD_BENCH=OFF -DZ_BUILD_FUZZERS=ON \
    -DZ_PRODUCT_COMPILE_OPTIONS="$product" \
    -DZ_CHECK_THREAD_RULES=ON >/dev/null
cmake --build build-fuzz -j "$jobs"

export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
unit_tests() {
    (cd build-fuzz && ctest --output-on-failure -j "$jobs")
}
# The unit tests mostly wait on device stand-ins: where each may have a network namespace of its
# own and the machine has cores to spare (scripts/isolated.sh --overlap), they run there while the
# ThreadSanitizer build compiles at a lower priority.
unit=""
tsan_nice=()
if [ "${Z_SANITIZER_TESTS:-1}" != 0 ]; then
    if bash scripts/isolated.sh --overlap; then
        tsan_nice=(nice -n 10)
        echo "sanitizers: unit tests, beside the ThreadSanitizer build (output in build-fuzz/unit-tests.log)"
        bash scripts/isolated.sh bash -c "$(declare -f unit_tests); $(declare -p jobs); unit_tests" \
            >build-fuzz/unit-tests.log 2>&1 &
        unit=$!
    else
        echo "sanitizers: unit tests"
        unit_tests
    fi
fi

# The threaded layers' tests under ThreadSanitizer (their own build folder).
tsan_status=0
Z_JOBS="$jobs" "${tsan_nice[@]}" bash scripts/tsan.sh || tsan_status=$?
if [ -n "$unit" ]; then
    unit_status=0
    wait "$unit" || unit_status=$?
    echo "sanitizers: unit tests"
    cat build-fuzz/unit-tests.log
    if [ "$unit_status" != 0 ]; then
        exit "$unit_status"
    fi
fi
if [ "$tsan_status" != 0 ]; then
    exit "$tsan_status"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config"
mkdir -p "$HOME"

# Targets whose timed runs found faults not fixed yet (their committed inputs still replay).
open_faults=""
# Readers whose cost once grew faster than their input: inputs up to Z_FUZZ_LONG_LEN bytes (1 MiB)
# reach the sizes where that showed; the others stop at 64 KiB.
long_inputs="zip_fuzzer cache_download_fuzzer serial_line_fuzzer typed_attr_text_fuzzer dxf_entities_fuzzer \
project_file_fuzzer xml_input_fuzzer definition_library_fuzzer"
long_len=${Z_FUZZ_LONG_LEN:-1048576}

# Replays the committed inputs of one target, then fuzzes it; keeps what it finds.
fuzz_target() {
    local exe=$1
    local name seeds corpus found log
    name=$(basename "$exe")
    seeds="fuzz/corpus/$name"
    corpus="$work/corpus/$name"
    found="$work/found/$name/"
    log="$work/$name.log"
    mkdir -p "$corpus" "$found"
    local options=(-timeout="$timeout" -rss_limit_mb=2048 -artifact_prefix="$found" -print_final_stats=0)
    local ok=1
    local budget=$seconds
    # Targets whose timed runs found faults not fixed yet: their committed inputs still replay.
    case " $open_faults " in
        *" $name "*) budget=0 ;;
    esac
    if [ -d "$seeds" ]; then
        cp -r "$seeds/." "$corpus/"
        # Files named one by one run whole, whatever their length.
        find "$seeds" -type f -print0 | xargs -0 -r "$exe" "${options[@]}" >"$log.replay" 2>&1 || ok=0
    fi
    local max_len=65536
    case " $long_inputs " in
        *" $name "*) max_len=$long_len ;;
    esac
    if [ "$ok" = 1 ] && [ "$budget" -gt 0 ]; then
        "$exe" "${options[@]}" -max_len="$max_len" -seed="$seed" -max_total_time="$budget" "$corpus" >"$log" 2>&1 || ok=0
    fi
    if [ "$ok" = 1 ]; then
        echo "fuzz: $name ok"
        return 0
    fi
    { cat "$log.replay" 2>/dev/null; cat "$log" 2>/dev/null; } | tail -n 60 || true
    if compgen -G "$found*" >/dev/null; then
        mkdir -p "$seeds/regressions"
        # Saved under names git keeps (crash-* files are ignored).
        for f in "$found"*; do
            cp "$f" "$seeds/regressions/input-$(basename "$f" | sed 's/^[a-z]*-//' | cut -c1-12)"
        done
        echo "fuzz: $name failed; its input is in $seeds/regressions/ (commit it with the fix)"
    else
        echo "fuzz: $name failed"
    fi
    return 1
}

shopt -s nullglob
targets=(build-fuzz/fuzz/*_fuzzer)
if [ -n "${Z_FUZZ_SECONDS:-}" ]; then
    seconds=$Z_FUZZ_SECONDS
elif [ "$budget" -le 0 ] || [ "${#targets[@]}" = 0 ]; then
    seconds=0
else
    seconds=$(( budget * jobs / ${#targets[@]} ))
    if [ "$seconds" -lt 1 ]; then seconds=1; fi
fi
echo "fuzz: ${#targets[@]} targets, ${seconds}s each, $jobs at a time"
status=0
running=0
for exe in "${targets[@]}"; do
    if [ "$running" -ge "$jobs" ]; then
        wait -n || status=1
        running=$((running - 1))
    fi
    fuzz_target "$exe" &
    running=$((running + 1))
done
while [ "$running" -gt 0 ]; do
    wait -n || status=1
    running=$((running - 1))
done
exit "$status"
