#!/usr/bin/env bash
# Runs the scripted checks side by side, as CI on many cores and several developers on one
# machine do, and reports every run that failed.
#
#   scripts/check-side-by-side.sh <build folder> [copies] [rounds] [check]
#
# 1. <rounds> rounds (default 4) of <copies> copies (default 8) of one check (default
#    xvfb_runtime_shape), all copies of a round started at once.
# 2. Every check in tests/scripts twice, <copies> at a time (as `ctest -R '^script\.'
#    --repeat until-fail:2 -j8` does, but counting each run); left out when a check is named.
# Each run's output is kept in a log folder named at the end when a run failed. Exits 1 when
# any run failed.
set -uo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:?usage: $0 <build folder> [copies] [rounds] [check]}" && pwd)
copies=${2:-8}
rounds=${3:-4}
check=${4:-xvfb_runtime_shape}
every_check=yes
[ -n "${4:-}" ] && every_check=no
scripts="$top/tests/scripts"
# As scripts/test.sh runs the sanitizer build's tests.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0} UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
[ -f "$scripts/$check.sh" ] || { echo "no check $scripts/$check.sh" >&2; exit 2; }

logs=$(mktemp -d)
results="$logs/results.txt"
: >"$results"

# Runs check $1 (its run number $2) with the build folder, as ctest does (15 minutes at most),
# and adds a line "pass|FAIL <check> #<run> <seconds> s" to the results.
run_one() {
    local log="$logs/$1.$2.log" started=$SECONDS verdict=pass
    timeout 900 bash "$scripts/$1.sh" "$build" >"$log" 2>&1 || verdict=FAIL
    echo "$verdict $1 #$2 $((SECONDS - started)) s" >>"$results"
}

# Prints the failed runs of the results from line $1 on (with the last lines of their logs)
# and a summary named $2.
report() {
    local runs failed
    runs=$(tail -n +"$1" "$results" | wc -l)
    failed=$(tail -n +"$1" "$results" | grep -c '^FAIL')
    tail -n +"$1" "$results" | grep '^FAIL' | while read -r _ name run _; do
        echo "  FAIL $name $run: $(grep -m 1 -E 'FAIL|could not connect|cannot open' "$logs/$name.${run#\#}.log")"
    done
    echo "$2: $failed of $runs runs failed; longest run: $(tail -n +"$1" "$results" | sort -k4 -n | tail -n 1 | cut -d' ' -f2-)"
}

echo "== $check: $rounds rounds of $copies copies at a time"
for round in $(seq 1 "$rounds"); do
    for copy in $(seq 1 "$copies"); do
        run_one "$check" $(((round - 1) * copies + copy)) &
    done
    wait
    echo "round $round: $(grep -c '^FAIL' "$results") failed so far"
done
report 1 "$check side by side"
phase_two=$(($(wc -l <"$results") + 1))

if [ "$every_check" = yes ]; then
    echo "== every scripted check twice, $copies at a time"
    for run in 1 2; do
        for script in "$scripts"/*.sh; do
            while [ "$(jobs -rp | wc -l)" -ge "$copies" ]; do
                wait -n
            done
            run_one "$(basename "$script" .sh)" "$run" &
        done
    done
    wait
    report "$phase_two" "all checks side by side"
fi

if grep -q '^FAIL' "$results"; then
    echo "logs: $logs"
    exit 1
fi
rm -rf "$logs"
echo "side by side: no run failed"
