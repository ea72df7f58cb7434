#!/usr/bin/env bash
# Prints what a build folder's compilation cost, from ninja's log: the slowest units, the span
# kernels' total and the tests' total, in seconds summed over the steps (CPU-seconds when every
# step had a core to itself). Only each output's last entry counts: the log keeps earlier builds.
# tools/build_times.sh <build folder> [number of slowest units, default 10]
set -euo pipefail
if [ $# -lt 1 ] || [ $# -gt 2 ]; then
  echo "usage: tools/build_times.sh <build folder> [number of slowest units]" >&2
  exit 2
fi
log=$1/.ninja_log
count=${2:-10}
case "$count" in
  '' | *[!0-9]*) echo "build_times: the number of units must be a whole number, not '$count'" >&2; exit 2 ;;
esac
if [ ! -r "$log" ] || [ -d "$log" ]; then
  echo "build_times: $log: no ninja log to read" >&2
  exit 1
fi
if ! head -n 1 "$log" | grep -Eq '^# ninja log v([5-9]|[1-9][0-9])$'; then
  echo "build_times: $log: not a ninja log of version 5 or later" >&2
  exit 1
fi

# Columns: start and end in milliseconds, mtime, output, command hash. A step with several outputs
# has one line per output; it is counted once.
awk -F'\t' -v count="$count" -v file="$log" '
  NR == 1 || /^#/ { next }
  NF < 5 || $1 !~ /^[0-9]+$/ || $2 !~ /^[0-9]+$/ { bad++; next }
  { step[$4] = $1 "\t" $2 "\t" $5; took[$4] = $2 - $1 }
  END {
    for (out in step) {
      if (seen[step[out]]++) continue
      steps++; all += took[out]
      if (out !~ /\.(o|gch)$/) continue
      units++
      if (out ~ /^platform\/CMakeFiles\/hv_platform\.dir\/gr\/kernel_[^\/]*\.o$/) { kernels++; kernel += took[out] }
      if (out ~ /^tests\//) { tests++; test += took[out] }
      unit[units] = out
    }
    # Slowest first, by a selection of the top entries (count is small).
    printf "%s: %d steps, %.1f s in all, %d compiled units\n", file, steps, all / 1000, units
    if (bad) printf "  (%d malformed lines skipped)\n", bad
    shown = count < units ? count : units
    if (shown) printf "Slowest units:\n"
    for (i = 1; i <= shown; i++) {
      best = i
      for (j = i + 1; j <= units; j++) if (took[unit[j]] > took[unit[best]]) best = j
      swap = unit[i]; unit[i] = unit[best]; unit[best] = swap
      printf "  %8.1f s  %s\n", took[unit[i]] / 1000, unit[i]
    }
    printf "Kernel units: %d, %.1f s\n", kernels, kernel / 1000
    printf "tests/ units: %d, %.1f s\n", tests, test / 1000
  }' "$log"
