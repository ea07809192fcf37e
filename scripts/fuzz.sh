#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang (in build-fuzz/) and runs
# every target, or the ones named, side by side (FUZZ_PARALLEL at a time, as
# many as there are cores by default).
#
#   scripts/fuzz.sh [seconds per target] [target ...]
#       Runs each target for the given time (60 s by default) from its seed
#       corpus fuzz/corpus/<target>/; what it learns is kept in
#       build-fuzz/corpus/<target>/ for the next run, crashing inputs in
#       build-fuzz/crashes/<target>/.
#   scripts/fuzz.sh --ci [target ...]
#       The fixed run of CI: FUZZ_RUNS inputs (20000 by default) per target
#       with seed 1 from the seed corpus alone; exits 1 when any target
#       crashed, hung or broke a check.
#
# Prints per target: inputs run, inputs per second, the mean time of a fresh
# start (what each input costs before its bytes are read), crashes and the
# slowest input. A crashing input is replayed with build-fuzz/fuzz/fuzz_<target> FILE.
set -uo pipefail
cd "$(dirname "$0")/.."

ci=0
seconds=60
if [ "${1:-}" = "--ci" ]; then
    ci=1
    shift
elif [[ "${1:-}" =~ ^[0-9]+$ ]]; then
    seconds=$1
    shift
fi
runs=${FUZZ_RUNS:-20000}
build=build-fuzz
start=$(date +%s)

mkdir -p "$build"
launcher=()
if command -v ccache > /dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ "${launcher[@]}" \
    -DKVL_FUZZ=ON -DKVL_TESTS=OFF -DKVL_BENCH=OFF > "$build/configure.log" 2>&1 \
    || { cat "$build/configure.log"; exit 1; }
cmake --build "$build" --parallel "${FUZZ_JOBS:-$(nproc)}" --target fuzz_all > "$build/build.log" 2>&1 \
    || { tail -n 60 "$build/build.log"; exit 1; }
built=$(date +%s)

if [ $# -gt 0 ]; then
    targets=("$@")
else
    targets=()
    for src in fuzz/targets/*.cpp; do
        targets+=("$(basename "$src" .cpp)")
    done
fi

export QT_QPA_PLATFORM=offscreen
# Leaks are checked by the tests; here a crash is what counts. libFuzzer is
# told too (-detect_leaks=0): else it runs every input that left more blocks
# than it freed a second time, for a leak check that is switched off anyway.
# Shorter allocation stacks: the fixed run of CI stays within minutes.
# A 16 MB quarantine (256 MB by default) still holds a freed block longer
# than a receive input allocates, so a use after free within an input is
# caught as before, while the allocator reuses memory still in the cache.
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1:symbolize=1:malloc_context_size=8:quarantine_size_mb=16
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# One target's run; its summary line goes to $build/results/<target>.
run_one() {
    local t=$1 bin="$build/fuzz/fuzz_$1" seeds="fuzz/corpus/$1" crashes="$build/crashes/$1"
    local log="$build/logs/$1.log" work code inputs rate start slowest found=0 t0 t1
    mkdir -p "$crashes" "$seeds"
    t0=$(date +%s.%N)
    if [ ! -x "$bin" ]; then
        printf '%-12s no such target\n' "$t" > "$build/results/$t"
        return
    fi
    # A receive input is a few bytes of program state and the station's
    # bytes: 128 hold several answers of any kind, cut anywhere, while the
    # inputs libFuzzer would grow to 4 KB mostly repeat frames and take
    # many times longer each.
    local limit=()
    case $t in
        m6050 | p50x | xpressnet | dimax) limit=(-max_len=128) ;;
    esac
    if [ "$ci" = 1 ]; then
        work=$(mktemp -d)
        "$bin" "${limit[@]}" -runs="$runs" -seed=1 -timeout=10 -rss_limit_mb=2048 -detect_leaks=0 -print_final_stats=1 \
            -artifact_prefix="$crashes/" "$work" "$seeds" > "$log" 2>&1
        code=$?
        rm -rf "$work"
    else
        work="$build/corpus/$t"
        mkdir -p "$work"
        "$bin" "${limit[@]}" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -detect_leaks=0 -print_final_stats=1 \
            -artifact_prefix="$crashes/" "$work" "$seeds" > "$log" 2>&1
        code=$?
    fi
    t1=$(date +%s.%N)
    inputs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    slowest=$(sed -n 's/^==FUZZ== slowest input: //p' "$log" | tail -n 1)
    start=$(sed -n 's/^==FUZZ== fresh start: //p' "$log" | tail -n 1)
    if [ "$code" != 0 ]; then
        found=1
        # A crash ends the process before libFuzzer's statistics.
        inputs=${inputs:-$(grep -o '^#[0-9]*' "$log" | tail -n 1 | tr -d '#')}
    fi
    # Inputs per second of the whole run, start-up included.
    rate=$(awk -v n="${inputs:-0}" -v a="$t0" -v b="$t1" 'BEGIN { if (b > a) printf "%.0f", n / (b - a); else print "?" }')
    {
        printf '%-12s %10s %10s %12s %8s %s\n' "$t" "${inputs:-?}" "${rate:-?}" "${start:-?}" "$found" "${slowest:-?}"
        if [ "$found" != 0 ]; then
            grep -E '==FUZZ==|ERROR: |SUMMARY: |runtime error|Test unit written' "$log" | head -n 8 | sed 's/^/    /'
            echo "    log: $log"
        fi
    } > "$build/results/$t"
}

# The targets run side by side, as many at a time as there are cores.
jobs_max=${FUZZ_PARALLEL:-$(nproc)}
rm -rf "$build/results"
mkdir -p "$build/results" "$build/logs"
for t in "${targets[@]}"; do
    while [ "$(jobs -rp | wc -l)" -ge "$jobs_max" ]; do
        wait -n
    done
    run_one "$t" &
done
wait

failed=0
passed=0
printf '%-12s %10s %10s %12s %8s %s\n' target inputs inputs/s "fresh start" crashes "slowest input"
for t in "${targets[@]}"; do
    cat "$build/results/$t"
    if grep -q '^    log:\|no such target' "$build/results/$t"; then
        failed=$((failed + 1))
    else
        passed=$((passed + 1))
    fi
done
end=$(date +%s)
echo "build $((built - start)) s, runs $((end - built)) s"
echo "fuzz: $passed passed, $failed failed"
[ "$failed" = 0 ]
