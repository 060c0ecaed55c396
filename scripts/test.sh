#!/usr/bin/env bash
# Sets up the machine, builds everything with AddressSanitizer and UndefinedBehaviorSanitizer,
# and runs every test; then builds and runs the thread tests under ThreadSanitizer and fuzzes the
# state readers and the UI description reader with libFuzzer for about a minute and a half.
# Exits non-zero when any step or test fails.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# TAVELMOOR_JOBS caps the parallel jobs (for a shared machine); all cores by default.
jobs=${TAVELMOOR_JOBS:-$(nproc)}

"$root/scripts/setup.sh"

build="$root/build/test"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
      -DTAVELMOOR_SANITIZERS="address;undefined"
cmake --build "$build" -j "$jobs"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:strict_string_checks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
ctest --test-dir "$build" --no-tests=error --output-on-failure --timeout 600 -j "$jobs"

# The thread test again under ThreadSanitizer: a second build of only that program.
tsan="$root/build/tsan"
cmake -S "$root" -B "$tsan" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
      -DTAVELMOOR_SANITIZERS=thread -DTAVELMOOR_BUILD_BENCHMARKS=OFF
cmake --build "$tsan" -j "$jobs" --target vst_source_thread_test customcontrols_customviews_thread_test
export TSAN_OPTIONS=${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1}
"$tsan/tests/vst_source/vst_source_thread_test"
"$tsan/tests/CustomControls/customcontrols_customviews_thread_test"

# libFuzzer on the state readers (clang), from the seed corpus in the repository; what it finds
# goes to a scratch corpus and, on a failure, a crash file in the build folder.
fuzz="$root/build/fuzz"
cmake -S "$root" -B "$fuzz" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
      -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
      -DTAVELMOOR_SANITIZERS="address;undefined" -DTAVELMOOR_BUILD_FUZZERS=ON \
      -DTAVELMOOR_BUILD_BENCHMARKS=OFF
cmake --build "$fuzz" -j "$jobs" --target vst3pluginstate_fuzzer uidescription_fuzzer
mkdir -p "$fuzz/corpus"
"$fuzz/tests/vst_source/fuzz/vst3pluginstate_fuzzer" -max_total_time=60 -max_len=128 \
  -print_final_stats=1 -artifact_prefix="$fuzz/" \
  "$fuzz/corpus" "$root/tests/vst_source/fuzz/corpus"

# libFuzzer on the UI description reader, the same way.
mkdir -p "$fuzz/uidescription-corpus"
"$fuzz/tests/vstgui_lite/fuzz/uidescription_fuzzer" -max_total_time=30 -max_len=4096 \
  -print_final_stats=1 -artifact_prefix="$fuzz/uidescription-" \
  -dict="$root/tests/vstgui_lite/fuzz/uidescription.dict" \
  "$fuzz/uidescription-corpus" "$root/tests/vstgui_lite/fuzz/corpus"
