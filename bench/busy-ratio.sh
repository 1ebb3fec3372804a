#!/usr/bin/env bash
# usage: bench/busy-ratio.sh FILE [kvr-bench options]
# The analysis beside other programs: kvr-bench on FILE on the cores KVR_TASKSET (default 2-7),
# KVR_RUNS times (5) quiet and as often beside one busy loop per core on the same cores, the
# runs taken in turns so that the machine's other load falls on both alike. Prints each run's
# analysis wall time, the medians and the ratio busy / quiet. KVR_BENCH names the binary.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bench=${KVR_BENCH:-$root/build/bench/kvr-bench}
runs=${KVR_RUNS:-5}
cores=${KVR_TASKSET:-2-7}
if [ $# -lt 1 ] || [ ! -f "$1" ]; then
    echo "usage: bench/busy-ratio.sh FILE [kvr-bench options]" >&2
    exit 2
fi
loops=()
stop_loops() {
    if [ ${#loops[@]} -gt 0 ]; then
        kill "${loops[@]}" 2>/dev/null || true
        wait "${loops[@]}" 2>/dev/null || true
    fi
    loops=()
}
trap stop_loops EXIT
count=$(taskset -c "$cores" nproc)
analysis() {
    taskset -c "$cores" "$bench" "$@" | awk '$1 == "analysis" { print $2 }'
}
quiet=()
busy=()
for ((run = 1; run <= runs; ++run)); do
    quiet+=("$(analysis "$@")")
    for ((k = 0; k < count; ++k)); do
        taskset -c "$cores" sh -c 'while :; do :; done' &
        loops+=($!)
    done
    busy+=("$(analysis "$@")")
    stop_loops
    echo "run $run: quiet ${quiet[-1]} s, beside $count busy loops ${busy[-1]} s"
done
median() {
    printf '%s\n' "$@" | sort -g | awk '{ t[NR] = $1 } END { print t[int((NR + 1) / 2)] }'
}
awk -v quiet="$(median "${quiet[@]}")" -v busy="$(median "${busy[@]}")" 'BEGIN {
    printf "median quiet %.3f s, beside busy loops %.3f s, ratio %.2f\n", quiet, busy, busy / quiet
}'
