#!/usr/bin/env bash
# Fresh machine to full test run: installs what is missing, builds and runs every test
# (plain build, sanitizer build, the core tests under the thread sanitizer, and each fuzz target
# for a short time).
#   FUZZ_SECONDS=600 scripts/test.sh   runs each fuzz target longer.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install-deps.sh"

log=$(mktemp)
trap 'rm -f "$log"' EXIT

echo "== release build and tests"
"$top/scripts/build.sh" release
(cd "$top/build/release" && ctest --output-on-failure --parallel "$(nproc)" --timeout 300) | tee -a "$log"

echo "== sanitizer build and tests"
"$top/scripts/build.sh" asan
(cd "$top/build/asan" && ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
   ctest --output-on-failure --parallel "$(nproc)" --timeout 600) | tee -a "$log"

echo "== thread sanitizer build and core tests (the codec's worker threads)"
"$top/scripts/build.sh" tsan
# The thread sanitizer needs a fixed memory layout on kernels that randomise it widely.
fixed_layout=()
setarch "$(uname -m)" -R true 2>/dev/null && fixed_layout=(setarch "$(uname -m)" -R)
(cd "$top/build/tsan" && TSAN_OPTIONS=second_deadlock_stack=1 \
   "${fixed_layout[@]}" ctest -R '^core\.' --output-on-failure --parallel "$(nproc)" --timeout 600) | tee -a "$log"

echo "== fuzz targets"
"$top/scripts/build.sh" fuzz
"$top/fuzz/run.sh" "$top/build/fuzz" "${FUZZ_SECONDS:-60}"

# One closing line over both test runs (the fuzz targets stopped the script on any crash).
awk '/tests passed, .* tests failed out of/ { total += $NF; failed += $4 }
     /- .*\(Skipped\)$/ { skipped += 1 }
     END { printf "all: %d passed, %d failed, %d skipped\n", total - failed - skipped, failed, skipped }' "$log"
