#!/usr/bin/env bash
# Sets up, builds and runs every test headless. --sanitize: a second build with ASan and UBSan.
set -euo pipefail
cd "$(dirname "$0")"
./tools/setup.sh
dir=build
opts=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
if [ "${1:-}" = "--sanitize" ]; then
  dir=build-sanitize
  opts=(-DCMAKE_BUILD_TYPE=Debug -DHV_SANITIZE=ON -DHV_BENCH=OFF)
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
fi
./tools/build.sh "$dir" "${opts[@]}"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy HV_HEADLESS=1
cd "$dir"
ctest --output-on-failure --parallel "${HV_JOBS:-$(nproc)}" --timeout 300
