#!/usr/bin/env bash
# Sets up, builds and starts the game on the bundled sample content.
set -euo pipefail
cd "$(dirname "$0")"
./tools/setup.sh
./tools/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cd build/run
exec ../hearthvale "$@"
