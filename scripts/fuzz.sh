#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and AddressSanitizer (no GUI) and runs
# each over its seed corpus for a bounded number of runs.
set -euo pipefail
cd "$(dirname "$0")/.."
# ccache hits survive a clone in another folder.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
runs=${Z_FUZZ_RUNS:-3000}
jobs=$(nproc)
san="-fsanitize=address,fuzzer-no-link -fno-omit-frame-pointer -g -O1"
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_C_FLAGS="$san" -DCMAKE_CXX_FLAGS="$san" \
    -DCMAKE_C_FLAGS_RELEASE="" -DCMAKE_CXX_FLAGS_RELEASE="-DNDEBUG" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address" \
    -DZ_WITH_GUI=OFF -DZ_BUILD_TESTS=OFF -DZ_BUILD_BENCH=OFF -DZ_BUILD_FUZZERS=ON >/dev/null
cmake --build build-fuzz -j "$jobs"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config"
mkdir -p "$HOME"
shopt -s nullglob
for exe in build-fuzz/fuzz/*_fuzzer; do
    name=$(basename "$exe")
    corpus="$work/$name"
    mkdir -p "$corpus"
    if [ -d "fuzz/corpus/$name" ]; then cp -r "fuzz/corpus/$name/." "$corpus/"; fi
    echo "fuzz: $name ($runs runs)"
    if ! "$exe" -runs="$runs" -max_len=65536 -timeout=20 -rss_limit_mb=2048 \
        -print_final_stats=0 "$corpus" >"$work/$name.log" 2>&1; then
        tail -n 60 "$work/$name.log"
        echo "fuzz: $name failed"
        exit 1
    fi
done
