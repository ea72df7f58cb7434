#!/usr/bin/env bash
# Release build in build-release/, runs the renderer benchmarks and ends with one summary line per
# workload: name, figure, unit (e.g. "sprite_blit 1830 Mpix/s").
set -euo pipefail
cd "$(dirname "$0")"
./tools/setup.sh
./tools/build.sh build-release -DCMAKE_BUILD_TYPE=Release -DHV_TESTS=OFF -DHV_BENCH=ON
exec build-release/bench/benchmarks --benchmark_min_time=0.5 "$@"
