#!/usr/bin/env bash
# Counts the instructions of IAudioProcessor::process in the release build of the Tavelmoor
# bundle under callgrind (stable where wall-clock figures on a shared machine are not) and prints
# them per block and per frame for 64, 512 and 4096 frames, in stereo, mono in and stereo out, and
# bypassed in stereo, each with and without one parameter change per block, next to the budget
# (300 per block plus 1 per frame, 150 more with the change) and to a raw pass-through on the SDK
# (one memmove per channel) counted in the same run. (The C library moves long blocks with a
# string instruction, which callgrind counts once per byte: the raw figure at 4096 frames shows
# it.) Then, for each kind of case, the cost per
# frame and the fixed cost per block that the 512- and 4096-frame cases give.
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

# One line per case, in the driver's order: plug-in, layout, frames, change, instructions per block.
for dump in $(printf '%s\n' "$out"/callgrind.out.* | sort -V); do
  desc=$(sed -n 's/^desc: Trigger: Client Request: //p' "$dump")
  [ -n "$desc" ] || continue
  total=$(sed -n 's/^summary: //p;s/^totals: //p' "$dump" | head -n 1 | awk '{print $1}')
  echo "$desc $(awk -v t="$total" -v b="$blocks" 'BEGIN { printf "%.1f", t / b }')"
done >"$out/cases"

awk '
  $1 == "raw" { raw[$2 " " $3] = $5; next }
  { order[++n] = $0 }
  END {
    printf "%-28s %12s %12s %8s %10s\n", "case", "instr/block", "instr/frame", "budget", "raw floor"
    for (i = 1; i <= n; ++i) {
      split(order[i], f, " ")
      layout = f[2]; frames = f[3]; change = f[4]; perBlock = f[5]
      budget = 300 + frames + (change == "one" ? 150 : 0)
      rawLayout = layout == "bypassed" ? "stereo" : layout
      name = layout " " frames ", " (change == "one" ? "one change" : "no change")
      printf "%-28s %12.1f %12.3f %8d %10.1f %s\n", name, perBlock, perBlock / frames, budget,
             raw[rawLayout " " frames], (perBlock <= budget ? "ok" : "OVER")
    }
  }' "$out/cases"

# The line through the 512- and 4096-frame cases: instructions per frame and fixed per block.
echo
awk '
  { key = $1 " " $2 " " ($1 == "raw" ? "" : ($4 == "one" ? "one change" : "no change")); cost[key, $3] = $5
    if (!(key in seen)) { seen[key] = 1; keys[++n] = key } }
  END {
    for (i = 1; i <= n; ++i) {
      k = keys[i]; perFrame = (cost[k, 4096] - cost[k, 512]) / (4096 - 512)
      printf "%-34s %8.3f per frame %8.1f per block\n", k, perFrame, cost[k, 512] - 512 * perFrame
    }
  }' "$out/cases"
