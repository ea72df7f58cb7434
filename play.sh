#!/usr/bin/env bash
# Sets up, builds the program with the content it needs (not the tests, benchmarks or other
# tools) and starts the game on the bundled sample content. HV_JOBS caps the build jobs.
set -euo pipefail
cd "$(dirname "$0")"
./tools/setup.sh
./tools/build.sh build --target play -DCMAKE_BUILD_TYPE=RelWithDebInfo
cd build/run
exec ../hearthvale "$@"
