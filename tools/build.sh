#!/usr/bin/env bash
# Configures and builds one build folder: tools/build.sh <dir> [--target NAME]... [cmake options...]
# The cmake options apply when the folder is first configured. HV_JOBS caps the number of build
# jobs (default: the cores present); HV_WERROR=ON makes warnings in our own code errors (CI),
# HV_WERROR=OFF ends that; unset, the folder keeps what it has.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=$1; shift
targets=()
while [ $# -gt 0 ] && [ "$1" = "--target" ]; do
  targets+=(--target "$2")
  shift 2
done
werror=
case "${HV_WERROR:-}" in
  ON|on|1|yes|true) werror=ON ;;
  ?*) werror=OFF ;;
esac
if [ ! -f "$dir/build.ninja" ]; then
  cmake -S . -B "$dir" -G Ninja "$@" -DHV_WERROR=${werror:-OFF} >/dev/null
elif [ -n "$werror" ] && ! grep -q "^HV_WERROR:BOOL=$werror\$" "$dir/CMakeCache.txt"; then
  cmake -S . -B "$dir" -DHV_WERROR=$werror >/dev/null
fi
cmake --build "$dir" --parallel "${HV_JOBS:-$(nproc)}" ${targets[@]+"${targets[@]}"}
