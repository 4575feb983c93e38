#!/usr/bin/env bash
# Runs each fuzz target long, one after the other with one job, and prints what each did.
#   scripts/fuzz-long.sh [--no-build] [-runs=N | -max_total_time=SECONDS] [TARGET...]
# Default: ten million runs of every target. The fuzz build (build-fuzz, made with clang) is
# configured and built first. Each target starts from a copy of its seed corpus in
# build-fuzz/long/<target>, so nothing is written into the repository; its log is
# build-fuzz/long/<target>.log and a crash leaves its input in build-fuzz/long/<target>/artifacts.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$root/build-fuzz
limit=-runs=10000000
build_first=true
if [ "${1:-}" = --no-build ]; then
    build_first=false
    shift
fi
if [[ ${1:-} == -* ]]; then
    limit=$1
    shift
fi
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    targets=(text_codec text_convert batch_pairs settings_file registry_file rtf_text command_line)
fi

if [ "$build_first" = true ]; then
    cmake -S "$root" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DOVL_FUZZ=ON \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$build" -j2 --target "${targets[@]/%/_fuzz}"
fi

export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Longer inputs reach nothing new and only slow each run down.
max_len() {
    case $1 in
        rtf_text) echo 2048 ;;
        registry_file | settings_file | batch_pairs) echo 1024 ;;
        *) echo 512 ;;
    esac
}

mkdir -p "$build/long"
for target in "${targets[@]}"; do
    log=$build/long/$target.log
    started=$(date +%s)
    status=0
    "$root/fuzz/run-target.sh" "$build/fuzz/${target}_fuzz" "$root/fuzz/corpus/$target" \
        "$build/long/$target" "$limit" -max_len="$(max_len "$target")" -print_final_stats=1 >"$log" 2>&1 ||
        status=$?
    seconds=$(($(date +%s) - started))
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    summary=$(grep -E '^#[0-9]+[[:space:]]+(DONE|pulse|NEW|REDUCE)' "$log" | tail -1 | grep -oE 'cov: [0-9]+ ft: [0-9]+ corp: [0-9]+/[0-9A-Za-z]+' || true)
    if [ "$status" -eq 0 ]; then
        echo "$target: ${runs:-?} runs in ${seconds} s, $summary, $(date -u +%F)"
    else
        echo "$target: FAILED (exit $status) after ${seconds} s, see $log"
    fi
done
