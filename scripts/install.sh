#!/usr/bin/env bash
# Sets up the machine, builds the plug-in in release mode and installs it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

"$root/scripts/setup.sh"

build="$root/build/release"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DTAVELMOOR_BUILD_TESTS=OFF -DTAVELMOOR_BUILD_BENCHMARKS=OFF
cmake --build "$build" -j "$(nproc)"
cmake --install "$build"
