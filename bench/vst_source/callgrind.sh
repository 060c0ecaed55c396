#!/usr/bin/env bash
# Counts the instructions of IAudioProcessor::process in the release build of the Tavelmoor
# bundle under callgrind (stable where wall-clock figures on a shared machine are not) and prints
# them per block and per frame for 64, 512 and 4096 frames, with and without one parameter change
# per block, next to the target of 300 per block plus 10 per frame; then, for each kind of case,
# the cost per frame and the fixed cost per block that the 512- and 4096-frame cases give.
# Usage: bench/vst_source/callgrind.sh [blocks per case, default 1000]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
blocks=${1:-1000}
build="$root/build/bench"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTAVELMOOR_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j "${JOBS:-6}" --target vst3pluginprocessor_callgrind >/dev/null

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
valgrind --tool=callgrind --collect-atstart=no --callgrind-out-file="$out/callgrind.out" \
  "$build/bench/vst_source/vst3pluginprocessor_callgrind" "$blocks" >/dev/null 2>"$out/valgrind.log" ||
  { cat "$out/valgrind.log" >&2; exit 1; }

printf '%-26s %12s %12s %10s\n' "case" "instr/block" "instr/frame" "target"
for dump in "$out"/callgrind.out.*; do
  desc=$(sed -n 's/^desc: Trigger: Client Request: //p' "$dump")
  [ -n "$desc" ] || continue
  total=$(sed -n 's/^summary: //p;s/^totals: //p' "$dump" | head -n 1 | awk '{print $1}')
  frames=${desc%% *}
  awk -v d="$desc" -v t="$total" -v b="$blocks" -v f="$frames" 'BEGIN {
    perBlock = t / b; target = 300 + 10 * f;
    printf "%-26s %12.1f %12.3f %10d %s\n", d, perBlock, perBlock / f, target, (perBlock <= target ? "ok" : "OVER") }'
done | sort -t, -k2,2 -k1,1n | tee "$out/table"

# The line through the 512- and 4096-frame cases: instructions per frame and fixed per block.
echo
for kind in "no change" "one change"; do
  awk -v k="$kind" '$0 ~ k { perBlock[$1] = $(NF - 3) }
    END { perFrame = (perBlock[4096] - perBlock[512]) / (4096 - 512);
          printf "%-26s %8.3f per frame %8.1f per block\n", k, perFrame, perBlock[512] - 512 * perFrame }' \
    "$out/table"
done
