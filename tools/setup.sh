#!/usr/bin/env bash
# Installs the Debian packages the build, tests and benchmarks need, when missing.
# A second run is instant: dpkg is asked first and apt only runs for what is absent.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libpng-dev libjpeg62-turbo-dev zlib1g-dev
  libogg-dev libvorbis-dev libtinyxml-dev libfreetype-dev
  libgtest-dev googletest libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  fonts-dejavu-core
  libx11-dev xvfb
  ccache
)
# Optional: the benchmark compares against pixman when it is present; bench/callgrind.sh needs
# valgrind; tools/xvfb_check.sh takes its shots with xwd and presses keys with xdotool.
optional=(libpixman-1-dev valgrind x11-apps xdotool)

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }

missing=()
for p in "${packages[@]}" "${optional[@]}"; do
  installed "$p" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
# Another package install holds the dpkg lock: apt waits for it this long before it gives up.
lock_wait=300
apt=(apt-get -o "DPkg::Lock::Timeout=${lock_wait}")
fail() {
  echo "setup: could not install ${missing[*]}: $1" >&2
  echo "setup: when no other package install runs, try tools/setup.sh again" >&2
  exit 1
}
echo "setup: installing ${missing[*]}"
echo "setup: if another package install runs, waiting up to $((lock_wait / 60)) minutes for it to finish"
$sudo "${apt[@]}" update -qq || fail "apt-get update failed"
DEBIAN_FRONTEND=noninteractive $sudo "${apt[@]}" install -y -qq --no-install-recommends "${packages[@]}" >/dev/null ||
  fail "apt-get install failed (the package lock stayed held or a package is unavailable)"
for p in "${optional[@]}"; do
  DEBIAN_FRONTEND=noninteractive $sudo "${apt[@]}" install -y -qq --no-install-recommends "$p" >/dev/null ||
    echo "setup: optional $p not installed"
done
