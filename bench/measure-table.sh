#!/usr/bin/env bash
# usage: bench/measure-table.sh [FILE ...]
# Prints the rows of the table in bench/README.md for each FILE: kvr-bench with
# --gedcom 5.5.1 --gedcom-l 2, opening from the first run, the analysis as the median of five
# runs (with their range). KVR_BENCH names the kvr-bench binary (default:
# build/bench/kvr-bench); KVR_RUNS the number of runs (5); KVR_TASKSET a CPU list for taskset
# (for example 0,1). With KVR_PERL=1 the last column holds the ratio that
# bench/compare.sh prints, else "-".
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bench=${KVR_BENCH:-$root/build/bench/kvr-bench}
runs=${KVR_RUNS:-5}
prefix=()
if [ -n "${KVR_TASKSET:-}" ]; then
    prefix=(taskset -c "$KVR_TASKSET")
fi

echo "| file | lines | open s | open MB/s | analysis wall s (range) | analysis MB/s | CPU s | CPU/wall | analysis ms/MB | peak × file | messages | ratio (compare.sh) |"
echo "|---|---|---|---|---|---|---|---|---|---|---|---|"
for file in "$@"; do
    out=$(mktemp)
    for ((run = 1; run <= runs; ++run)); do
        "${prefix[@]}" "$bench" "$file" --gedcom 5.5.1 --gedcom-l 2 >"$out.$run"
    done
    ratio=-
    if [ "${KVR_PERL:-0}" = 1 ]; then
        ratio=$(KVR_BENCH=$bench "$root/bench/compare.sh" "$file" --gedcom 5.5.1 --gedcom-l 2 |
            awk '$1 == "ratio" { print $2 }')
    fi
    bytes=$(stat -c %s "$file")
    cat "$out".* | awk -v bytes="$bytes" -v runs="$runs" -v ratio="$ratio" '
        $1 == "analysis" { n++; wall[n] = $2; cpu[n] = $5 }
        $1 == "lines" && !lines { lines = $2 }
        $1 == "total" && !seen { seen = 1; open = $7 }
        $1 == "peak" { peak = $2 > peak ? $2 : peak }
        $1 == "messages" { messages = $2; sub(",", "", messages) }
        END {
            for (i = 1; i <= n; i++)
                for (j = i + 1; j <= n; j++)
                    if (wall[j] < wall[i]) {
                        t = wall[i]; wall[i] = wall[j]; wall[j] = t
                        t = cpu[i]; cpu[i] = cpu[j]; cpu[j] = t
                    }
            m = int((n + 1) / 2)
            mb = bytes / 1e6
            printf "| %.1f MB | %d | %.3f | %.0f | %.3f (%.3f–%.3f) | %.0f | %.3f | %.1f | %.1f | %.1f | %d | %s |\n",
                mb, lines, open, mb / open, wall[m], wall[1], wall[n], mb / wall[m], cpu[m],
                cpu[m] / wall[m], wall[m] * 1000 / mb, peak * 1024 / bytes, messages, ratio
        }'
    rm -f "$out" "$out".*
done
