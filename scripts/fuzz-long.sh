#!/usr/bin/env bash
# Runs each fuzz target long, one target after the other, and prints what each did.
#   scripts/fuzz-long.sh [--no-build] [--jobs N] [-runs=N | -max_total_time=SECONDS] [TARGET...]
# Default: ten million runs of every target, with one job. With --jobs N, N processes share
# one corpus (each picks up what the others find) and the runs are split evenly between them;
# a time limit applies to each. The fuzz build (build-fuzz, made with clang) is configured
# and built first. Each target starts from a copy of its seed corpus in build-fuzz/long/<target>,
# so nothing is written into the repository; its logs are build-fuzz/long/<target>.log (one
# job) or <target>.<job>.log, and a crash leaves its input in build-fuzz/long/<target>/artifacts.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$root/build-fuzz
limit=-runs=10000000
build_first=true
jobs=1
while [[ ${1:-} == --* ]]; do
    case $1 in
        --no-build) build_first=false; shift ;;
        --jobs) jobs=$2; shift 2 ;;
        *) echo "unknown option: $1" >&2; exit 2 ;;
    esac
done
if [[ ${1:-} == -* ]]; then
    limit=$1
    shift
fi
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    targets=(text_codec text_convert batch_pairs settings_file registry_file rtf_text command_line)
fi
# The runs of each job; a time limit stays as it is.
job_limit=$limit
if [[ $limit == -runs=* ]]; then
    job_limit=-runs=$(((${limit#-runs=} + jobs - 1) / jobs))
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

# One job over the shared corpus; the first job has already made the working folder.
run_job() {
    local target=$1 work=$2 log=$3
    "$build/fuzz/${target}_fuzz" -artifact_prefix="$work/artifacts/" "$job_limit" \
        -max_len="$(max_len "$target")" -print_final_stats=1 "$work/corpus" >"$log" 2>&1
}

mkdir -p "$build/long"
for target in "${targets[@]}"; do
    work=$build/long/$target
    rm -rf "$work" "$build/long/$target".*log
    mkdir -p "$work/corpus" "$work/artifacts"
    cp -R "$root/fuzz/corpus/$target"/. "$work/corpus"/
    logs=()
    pids=()
    for ((job = 0; job < jobs; ++job)); do
        log=$build/long/$target.log
        [ "$jobs" -gt 1 ] && log=$build/long/$target.$job.log
        logs+=("$log")
        run_job "$target" "$work" "$log" &
        pids+=($!)
    done
    started=$(date +%s)
    status=0
    for pid in "${pids[@]}"; do
        wait "$pid" || status=$?
    done
    seconds=$(($(date +%s) - started))
    runs=0
    for log in "${logs[@]}"; do
        runs=$((runs + $(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1 | grep . || echo 0)))
    done
    # The widest coverage any job reached.
    summary=$(grep -hE '^#[0-9]+[[:space:]]+(DONE|pulse|NEW|REDUCE)' "${logs[@]}" |
        grep -oE 'cov: [0-9]+ ft: [0-9]+' | sort -k2,2n -k4,4n | tail -1 || true)
    corpus="corpus $(find "$work/corpus" -type f | wc -l) inputs, $(du -sb "$work/corpus" | cut -f1) bytes"
    if [ "$status" -eq 0 ]; then
        echo "$target: $runs runs in ${seconds} s with $jobs job(s), $summary, $corpus, $(date -u +%F)"
    else
        echo "$target: FAILED (exit $status) after ${seconds} s, see ${logs[*]}"
    fi
done
