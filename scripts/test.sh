#!/usr/bin/env bash
# Installs what is missing, builds everything (application, tests, benchmarks,
# fuzzers) and runs every test: the sanitizer build's unit tests and fuzzers for
# a time budget (scripts/fuzz.sh), then the unit tests under Xvfb when there is
# no display.
set -euo pipefail
cd "$(dirname "$0")/.."
# ccache hits survive a clone in another folder.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
bash scripts/setup.sh tests
jobs=$(nproc)

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DZ_WITH_GUI=ON -DZ_BUILD_TESTS=ON -DZ_BUILD_BENCH=ON
cmake --build build -j "$jobs"

bash scripts/fuzz.sh

xvfb=()
if [ -z "${DISPLAY:-}" ]; then xvfb=(xvfb-run -a); fi
cd build
"${xvfb[@]}" ctest --output-on-failure -j "$jobs"
