#!/usr/bin/env bash
# Builds the benchmarks in release mode and runs them all (or those given as arguments).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

"$root/scripts/setup.sh"

build="$root/build/bench"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTAVELMOOR_BUILD_TESTS=OFF
cmake --build "$build" -j "$(nproc)"

if [ $# -gt 0 ]; then
  benches=("$@")
else
  mapfile -t benches < <(find "$build/bench" -type f -executable -name '*_bench' | sort)
fi
for b in "${benches[@]}"; do
  echo "== $(basename "$b")"
  "$b" --benchmark_counters_tabular=true
done
