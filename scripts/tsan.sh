#!/usr/bin/env bash
# ThreadSanitizer run of the tests of the threaded layers: one clang build with
# -fsanitize=thread (no GUI, in build-tsan/) that builds only the test executables named
# below and what they link, then runs each. Called by scripts/fuzz.sh; Z_TSAN=0 skips it.
# Z_JOBS (default: every core) bounds the build.
set -euo pipefail
cd "$(dirname "$0")/.."
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
jobs=${Z_JOBS:-$(nproc)}
if [ "${Z_TSAN:-1}" = 0 ]; then
    exit 0
fi

# The test executables run under the sanitizer; a layer's helper adds its own here once the
# executable exists (a missing one is skipped).
targets=(
    test_proxy
    test_lua
)

san="-fsanitize=thread -fno-omit-frame-pointer -gline-tables-only -O1"
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_C_FLAGS="$san" -DCMAKE_CXX_FLAGS="$san" \
    -DCMAKE_C_FLAGS_RELEASE="" -DCMAKE_CXX_FLAGS_RELEASE="-DNDEBUG" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread -Wl,--compress-debug-sections=zlib" \
    -DZ_WITH_GUI=OFF -DZ_BUILD_TESTS=ON -DZ_BUILD_BENCH=OFF -DZ_BUILD_FUZZERS=OFF >/dev/null

present=()
for target in "${targets[@]}"; do
    if ninja -C build-tsan -t query "$target" >/dev/null 2>&1; then
        present+=("$target")
    fi
done
if [ "${#present[@]}" = 0 ]; then
    echo "tsan: no test executables to run"
    exit 0
fi
cmake --build build-tsan -j "$jobs" --target "${present[@]}"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config"
mkdir -p "$HOME"
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$PWD/scripts/tsan.supp"
export Z_TEST_SOURCE_DIR="$PWD"
status=0
for target in "${present[@]}"; do
    exe=$(find build-tsan/tests -maxdepth 2 -type f -name "$target" | head -n 1)
    echo "tsan: $target"
    if ! "$exe" --gtest_brief=1; then
        echo "tsan: $target failed"
        status=1
    fi
done
exit "$status"
