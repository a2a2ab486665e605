#!/usr/bin/env bash
# Installs what is missing, builds the application and starts it (under
# xvfb-run when there is no display). Arguments go to the application.
set -euo pipefail
cd "$(dirname "$0")/.."
# ccache hits survive a clone in another folder.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
bash scripts/setup.sh app
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DZ_WITH_GUI=ON -DZ_BUILD_TESTS=OFF -DZ_BUILD_BENCH=OFF
cmake --build build -j "$(nproc)" --target ZorvanZadudedi
app="build/src/app/ZorvanZadudedi_artefacts/Release/Zorvan Zadudedi"
if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a "$app" "$@"
fi
exec "$app" "$@"
