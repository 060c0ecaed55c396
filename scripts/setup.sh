#!/usr/bin/env bash
# Installs every Debian package the project needs to build, test and benchmark.
# Idempotent: packages already present are skipped. Runs apt-get as root (or through sudo).
set -euo pipefail

packages=(
  # toolchain
  cmake ninja-build g++ pkg-config clang-14 libclang-rt-14-dev
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev valgrind
  # VST 3 SDK subset and the JUCE sources of the third-party test host
  juce-modules-source-data
  # lock-free queues of the custom views
  libreaderwriterqueue-dev
  # GUI toolkit: drawing, fonts, UI description reader, X11 embedding
  libcairo2-dev libexpat1-dev libfontconfig-dev libfreetype-dev fonts-dejavu-core
  libxcb1-dev libx11-dev libx11-xcb-dev libxkbcommon-x11-dev libxcb-xkb-dev xkb-data
  # real input in window tests
  libxcb-xtest0-dev
  # X11 headers the JUCE host compiles against, and a headless X server for window tests
  libxext-dev libxrandr-dev libxinerama-dev libxcursor-dev libjpeg-dev libpng-dev zlib1g-dev
  xvfb xauth
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
run_as_root=()
[ "$(id -u)" -eq 0 ] || run_as_root=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${run_as_root[@]}" apt-get update -q
"${run_as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
