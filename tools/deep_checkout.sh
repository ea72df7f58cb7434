#!/usr/bin/env bash
# Checks out the current commit into a folder whose path is over 150 characters long and runs
# every test there, with the temporary files in a deep folder as well: no path may be cut.
# tools/deep_checkout.sh [minimum path length]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
length=${1:-150}
deep=$root/build-deep
while [ ${#deep} -lt "$length" ]; do deep=$deep/a-folder-deep-down-for-long-paths; done
rm -rf "$root/build-deep"
mkdir -p "$deep"
git clone --quiet --shared --no-checkout "$root" "$deep/checkout"
git -C "$deep/checkout" checkout --quiet --detach "$(git rev-parse HEAD)"
mkdir -p "$deep/tmp"
echo "deep checkout: ${#deep} characters to $deep/checkout"
cd "$deep/checkout"
TMPDIR=$deep/tmp ./test.sh
