#!/usr/bin/env bash
# Builds every fuzz target with clang and libFuzzer, replays the inputs that once crashed, then
# fuzzes all targets at once, each for a fixed budget from its seeds (tests/fuzz/seeds/<reader>/
# and those the build makes in build-fuzz/seeds/<reader>/) and the corpus kept from earlier runs:
# tools/fuzz.sh [seconds per target] [reader...]
# Any crash, leak, timeout, memory blow-up or sanitizer report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
seconds=${1:-30}
if [ $# -gt 0 ]; then shift; fi
./tools/setup.sh
if ! built=$(CC=clang CXX=clang++ ./tools/build.sh build-fuzz --target fuzz_targets -DCMAKE_BUILD_TYPE=RelWithDebInfo \
                -DHV_FUZZ=ON 2>&1); then
  echo "$built" | tail -40
  exit 1
fi

readers=("$@")
if [ ${#readers[@]} -eq 0 ]; then
  for source in tests/fuzz/*_fuzz.cpp; do
    name=${source##*/}
    readers+=("${name%_fuzz.cpp}")
  done
fi

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy HV_HEADLESS=1
export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$root/tests/fuzz/lsan.supp
out=$root/build-fuzz/runs
rm -rf "$out" && mkdir -p "$out"
# The files the targets write (ini saves flush to disk) go to memory where it is at hand.
scratch_base=/tmp
[ -d /dev/shm ] && [ -w /dev/shm ] && scratch_base=/dev/shm
scratch=$(mktemp -d "$scratch_base/hvfuzz.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

run_one() {
  local reader=$1 seconds=$2 root=$3 out=$4 scratch=$5
  local bin=$root/build-fuzz/tests/fuzz/${reader}_fuzz
  local dir=$out/$reader corpus=$root/build-fuzz/corpus/$reader
  local seeds=$root/tests/fuzz/seeds/$reader built=$root/build-fuzz/seeds/$reader
  local regressions=$root/tests/data/fuzz/$reader
  local options=(-timeout=10 -rss_limit_mb=2048 -artifact_prefix="$dir/crashes/")
  mkdir -p "$dir/crashes" "$corpus" "$scratch/$reader"
  export TMPDIR=$scratch/$reader
  if [ ! -x "$bin" ]; then
    echo "$reader: FAILED, no target $bin" >"$dir/result"
    return 1
  fi
  if [ -d "$regressions" ] && [ -n "$(ls -A "$regressions")" ]; then
    if ! "$bin" "${options[@]}" "$regressions"/* >"$dir/regressions.log" 2>&1; then
      echo "$reader: FAILED, a kept crashing input fails again (see $dir/regressions.log)" >"$dir/result"
      tail -n 40 "$dir/regressions.log" >>"$dir/result"
      return 1
    fi
  fi
  local sources=("$corpus")
  [ -d "$seeds" ] && sources+=("$seeds")
  [ -d "$built" ] && sources+=("$built")
  local status=0
  "$bin" "${options[@]}" -max_total_time="$seconds" -print_final_stats=1 "${sources[@]}" \
    >"$dir/fuzz.log" 2>&1 || status=$?
  local runs
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$dir/fuzz.log" | grep -o '[0-9]*$' || true)
  if [ $status -ne 0 ]; then
    echo "$reader: FAILED after ${runs:-?} inputs (see $dir/fuzz.log, the input is in $dir/crashes/)" >"$dir/result"
    tail -n 60 "$dir/fuzz.log" >>"$dir/result"
    return 1
  fi
  echo "$reader: ${runs:-0} inputs, no failure" >"$dir/result"
}
export -f run_one

failed=0
printf '%s\n' "${readers[@]}" |
  xargs -P "${HV_JOBS:-$(nproc)}" -I{} bash -c 'run_one "$@"' _ {} "$seconds" "$root" "$out" "$scratch" || failed=1
for reader in "${readers[@]}"; do
  cat "$out/$reader/result" 2>/dev/null || { echo "$reader: FAILED, no result"; failed=1; }
done
exit $failed
