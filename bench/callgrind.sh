#!/usr/bin/env bash
# Instruction counts of one iteration of each renderer workload (repeatable on a loaded machine):
# bench/callgrind.sh [workload...]; needs valgrind and the release build of ./bench.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(mktemp -d)
for b in "${@:-sprite_blit rotated_quad full_frame}"; do
  for w in $b; do
    valgrind --tool=callgrind --callgrind-out-file="$out/$w.out" \
      --toggle-collect="bench::(anonymous namespace)::$w(benchmark::State&)" \
      build-release/bench/benchmarks --benchmark_filter="^$w\$" --benchmark_min_time=0 >"$out/$w.log" 2>&1
    total=$(awk '/Collected/ {print $4}' "$out/$w.log")
    draw=$(callgrind_annotate --inclusive=yes "$out/$w.out" 2>/dev/null | awk '/SoftDevice::draw\(/ {print $1; exit}')
    echo "$w $total Ir (device draws $draw)"
  done
done
rm -rf "$out"
