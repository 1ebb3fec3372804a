#!/usr/bin/env bash
# The exploring run, by hand and outside CI (whose fuzz part, scripts/test-fuzz.sh, replays the
# kept inputs): fuzz/run.sh [TARGET...] fuzzes each target given (all nine when none is) for
# $KVR_FUZZ_SECONDS (600) seconds on $KVR_FUZZ_JOBS (1) jobs, from its input folders (see
# fuzz/setup.sh) and what its earlier runs learned (build-fuzz/fuzz-corpus/TARGET). What it
# tries depends on the run (the targets run threads, whose coverage differs between runs); what
# it finds is kept: the learned inputs that reach code the kept seeds do not are added to
# tests/fuzz-seeds/TARGET (libFuzzer's -merge=1, files named by their content), to be
# committed, and CI replays them from then on. A crash, a timeout, a leak or more than 2048 MB
# ends the target's run with its input in build-fuzz/fuzz-crashes/ and a non-zero exit; once
# the fault is mended that input goes into tests/fuzz-regressions/TARGET.
set -euo pipefail
# shellcheck source=fuzz/setup.sh
. "$(dirname "$0")/setup.sh"
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=("${fuzz_targets[@]}")

mkdir -p "$build_dir/fuzz-crashes"
status=0
for target in "${targets[@]}"; do
    fuzz_inputs_of "$target"
    learned="$build_dir/fuzz-corpus/$target"
    kept="$root/tests/fuzz-seeds/$target"
    mkdir -p "$learned" "$kept"
    run_options=("${options[@]}" -dict="$root/fuzz/kvr.dict" -print_final_stats=1
        -artifact_prefix="$build_dir/fuzz-crashes/$target-"
        -max_total_time="${KVR_FUZZ_SECONDS:-600}")
    jobs=${KVR_FUZZ_JOBS:-1}
    [ "$jobs" -gt 1 ] && run_options+=(-jobs="$jobs" -workers="$jobs")
    echo "== $target"
    log="$logs/$target-explore.log"
    if ! "$build_dir/fuzz/$target" "${run_options[@]}" "$learned" "${folders[@]}" \
        >"$log" 2>&1; then
        status=1
        tail -n 60 "$log"
        echo "fuzz/run.sh: $target failed; its input is in $build_dir/fuzz-crashes/"
        continue
    fi
    grep -E '^(Done|stat::number_of_executed_units)' "$log" || true
    before=$(find "$kept" -type f | wc -l)
    "$build_dir/fuzz/$target" "${options[@]}" -merge=1 "$kept" "$learned" \
        >"$logs/$target-merge.log" 2>&1 || {
        status=1
        echo "fuzz/run.sh: the merge of $target's finds failed: $logs/$target-merge.log"
        continue
    }
    echo "   $(($(find "$kept" -type f | wc -l) - before)) finds added to tests/fuzz-seeds/$target"
done
exit $status
