#!/usr/bin/env bash
# Fuzzes every reader of outside input for a bounded time, then runs the core tests under
# AddressSanitizer and UndefinedBehaviorSanitizer. A crash, leak, hang or sanitizer report fails the run.
#
#   BUILD_ROOT    where the two build trees go ("$BUILD_ROOT/fuzz", "$BUILD_ROOT/asan");
#                 default: build/robustness in the checkout
#   FUZZ_SECONDS  fuzzing time per target (default 20)
#   FUZZ_RSS_MB   memory limit per fuzz run in MB (default 2048)
#   FUZZ_TIMEOUT  seconds one input may take before it counts as a hang (default 10)
# Needs clang with its runtime libraries (libFuzzer); gcc builds the sanitizer run.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_root="${BUILD_ROOT:-$root/build/robustness}"
fuzz_seconds="${FUZZ_SECONDS:-20}"
fuzz_rss_mb="${FUZZ_RSS_MB:-2048}"
fuzz_timeout="${FUZZ_TIMEOUT:-10}"
jobs="$(nproc)"
fuzz_targets=(fuzz_structure fuzz_version_answer fuzz_header_lines)

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

echo "== Fuzz targets (clang, libFuzzer, ASan + UBSan)"
cmake -S "$root" -B "$build_root/fuzz" -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DNAVWRIGHT_BUILD_GUI=OFF -DBUILD_TESTING=OFF -DNAVWRIGHT_BUILD_FUZZ=ON -DWARNINGS_AS_ERRORS=ON
cmake --build "$build_root/fuzz" -j"$jobs" --target "${fuzz_targets[@]}"

failed=()
for target in "${fuzz_targets[@]}"; do
    # New inputs go to a corpus in the build tree; the checked-in seeds are only read.
    corpus="$build_root/fuzz/corpus/$target"
    artifacts="$build_root/fuzz/artifacts"
    log="$build_root/fuzz/$target.log"
    mkdir -p "$corpus" "$artifacts"
    args=(-max_total_time="$fuzz_seconds" -rss_limit_mb="$fuzz_rss_mb"
          -timeout="$fuzz_timeout" -artifact_prefix="$artifacts/$target-" -print_final_stats=1)
    if [ -f "$root/fuzz/$target.dict" ]; then
        args+=(-dict="$root/fuzz/$target.dict")
    fi
    echo "-- $target for ${fuzz_seconds}s"
    # libFuzzer stops at the first finding with a non-zero status; the watchdog catches a fuzzer that
    # hangs outside any single input.
    if timeout --kill-after=10 "$((fuzz_seconds + fuzz_timeout + 60))" \
        "$build_root/fuzz/fuzz/$target" "${args[@]}" "$corpus" "$root/fuzz/corpus/$target" >"$log" 2>&1; then
        grep -E '^stat::number_of_executed_units|^Done ' "$log" || true
    else
        echo "!! $target failed; the end of its log ($log):"
        tail -n 60 "$log"
        failed+=("$target")
    fi
done

echo "== Core tests under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S "$root" -B "$build_root/asan" -DCMAKE_BUILD_TYPE=Debug \
    -DENABLE_SANITIZERS=ON -DNAVWRIGHT_BUILD_GUI=OFF -DWARNINGS_AS_ERRORS=ON
cmake --build "$build_root/asan" -j"$jobs" --target core_tests
# One process for the whole suite: a sanitizer start-up per test would cost minutes. Leaks are checked
# when it ends.
if ! (cd "$build_root/asan/tests" && timeout --kill-after=10 900 ./core_tests --gtest_brief=1); then
    failed+=(core_tests)
fi

if [ ${#failed[@]} -ne 0 ]; then
    echo "Robustness checks failed: ${failed[*]} (fuzzer inputs in $build_root/fuzz/artifacts)"
    exit 1
fi
echo "== Robustness checks passed"
