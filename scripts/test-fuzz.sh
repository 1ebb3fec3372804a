#!/usr/bin/env bash
# The fuzz part of CI, a gate whose verdict depends only on its inputs: builds the fuzz targets
# with clang and the address and undefined-behaviour sanitizers (fuzz/setup.sh), replays every
# input kept for any target (the corpus, the written seeds, tests/fuzz-seeds/* and the kept
# failures of tests/fuzz-regressions/*) through every target once each, in the order of their
# paths, with no mutation, then runs the sweep over the corpus and the hostile files with
# that build's kvr-bench. Exploring for new inputs is fuzz/run.sh, by hand. What it prints is the
# same on each run over the same inputs: per target the number of inputs replayed, or the input
# that failed with the sanitizer's or libFuzzer's summary; the sweep's count; the verdict. The
# full output of each step is in build-fuzz/fuzz-logs/. Exits 1 when anything failed.
set -euo pipefail
# shellcheck source=fuzz/setup.sh
. "$(dirname "$0")/../fuzz/setup.sh"

# Every input kept for any target goes through every target: each takes any bytes.
kept_folders=()
for target in "${fuzz_targets[@]}"; do
    fuzz_inputs_of "$target"
    kept_folders+=("${folders[@]}")
done
inputs=()
if [ ${#kept_folders[@]} -gt 0 ]; then
    mapfile -d '' inputs < <(find "${kept_folders[@]}" -type f -print0 | LC_ALL=C sort -zu)
fi
status=0
if [ ${#inputs[@]} -eq 0 ]; then
    status=1
    echo "no input to replay"
fi
for target in "${fuzz_targets[@]}"; do
    [ ${#inputs[@]} -eq 0 ] && break
    fuzz_inputs_of "$target"
    log="$logs/$target-replay.log"
    if "$build_dir/fuzz/$target" "${options[@]}" "${inputs[@]}" >"$log" 2>&1; then
        echo "$target: ${#inputs[@]} inputs replayed"
    else
        status=1
        echo "$target: failed (the last input run: $(sed -n 's/^Running: //p' "$log" | tail -n 1))"
        grep -E '^SUMMARY: ' "$log" || echo "  (no summary; the log is $log)"
    fi
done

cd "$build_dir"
log="$logs/sweep.log"
ctest --output-on-failure --parallel "${KVR_TEST_JOBS:-$(nproc)}" -R '^sweep\.' >"$log" 2>&1 ||
    status=1
# The count and the lists of failed and skipped tests, in the order of their numbers.
grep -E 'tests passed, [0-9]+ tests? failed' "$log" | sed 's/^/sweep: /' ||
    echo "sweep: no count; the log is $log"
sed -n '/^The following tests/,/^[^[:space:]]/p' "$log" | grep -E '^[[:space:]]' |
    sed 's/^[[:space:]]*/sweep:   /' || true
if [ $status -eq 0 ]; then
    echo "fuzz part: passed"
else
    echo "fuzz part: failed (the output of each step is in $logs/)"
fi
exit $status
