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
# valgrind.
optional=(libpixman-1-dev valgrind)

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }

missing=()
for p in "${packages[@]}" "${optional[@]}"; do
  installed "$p" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "setup: installing ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${packages[@]}" >/dev/null
for p in "${optional[@]}"; do
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "$p" >/dev/null || echo "setup: optional $p not installed"
done
