#!/usr/bin/env bash
# Builds every fuzz target with clang and libFuzzer, replays the inputs that once crashed, then
# fuzzes each target for a fixed budget from its seeds: tools/fuzz.sh [seconds per target]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
./tools/setup.sh
CC=clang CXX=clang++ ./tools/build.sh build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHV_FUZZ=ON
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy HV_HEADLESS=1
export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
out=build-fuzz/runs
rm -rf "$out" && mkdir -p "$out"

targets=$(find build-fuzz/tests/fuzz -maxdepth 1 -type f -name '*_fuzz' -perm -u+x -printf '%f\n' | sort)
[ -n "$targets" ] || { echo "fuzz: no targets"; exit 0; }

run_one() {
  local target=$1 seconds=$2 out=$3
  local reader=${target%_fuzz}
  local corpus=$out/$reader/corpus
  mkdir -p "$corpus" "$out/$reader/crashes"
  [ -d "tests/fuzz/seeds/$reader" ] && cp -r "tests/fuzz/seeds/$reader/." "$corpus/"
  local regressions=tests/data/fuzz/$reader
  if [ -d "$regressions" ] && [ -n "$(ls -A "$regressions")" ]; then
    "build-fuzz/tests/fuzz/$target" "$regressions"/* >"$out/$reader/regressions.log" 2>&1 ||
      { echo "$reader: a kept crashing input fails again (see $out/$reader/regressions.log)"; return 1; }
  fi
  (cd "$out/$reader" && "../../../tests/fuzz/$target" -max_total_time="$seconds" -timeout=10 \
     -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix=crashes/ corpus) >"$out/$reader/fuzz.log" 2>&1
  local status=$?
  local runs
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$out/$reader/fuzz.log" | grep -o '[0-9]*$' || echo 0)
  if [ $status -ne 0 ]; then
    echo "$reader: FAILED after $runs inputs (see $out/$reader/fuzz.log, crashes in $out/$reader/crashes)"
    return 1
  fi
  echo "$reader: $runs inputs, no failure"
}
export -f run_one

failed=0
printf '%s\n' $targets | xargs -P "$(nproc)" -I{} bash -c 'run_one "$@"' _ {} "$seconds" "$out" || failed=1
exit $failed
