#!/usr/bin/env bash
# Builds the fuzz targets into build-fuzz/ (or $KVR_FUZZ_BUILD_DIR: clang++, KVR_FUZZ=ON), writes
# their seeds and fuzzes each TARGET given (all nine when none is):
#   fuzz/run.sh [TARGET...]       by hand: unseeded, $KVR_FUZZ_SECONDS (600) seconds per target
#                                 on $KVR_FUZZ_JOBS (1) jobs; what it learns stays in
#                                 build-fuzz/fuzz-corpus/TARGET for the next run
#   fuzz/run.sh --ci [TARGET...]  reproducible: -seed=1 and a fixed number of runs per target
#                                 over one seed folder whose files are named by their content,
#                                 into a fresh temporary folder: the same verdict on every
#                                 machine, whatever its speed or the place of the checkout
# The corpus (KVR_CORPUS_DIR, else ../shared/corpus), the seeds and the kept regressions are
# read-only corpus folders after the first. A crash, a timeout (10 s), a leak or more than
# 2048 MB ends the run with its input in build-fuzz/fuzz-crashes/ and a non-zero exit.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${KVR_FUZZ_BUILD_DIR:-$root/build-fuzz}
ci=false
if [ "${1:-}" = "--ci" ]; then
    ci=true
    shift
fi
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(fuzz_decode fuzz_open fuzz_index fuzz_checks fuzz_language
    fuzz_prefs fuzz_dates fuzz_webaddress fuzz_edits)

# Runs for each target with -seed=1: about 40 s each on a two-core CI machine.
declare -A ci_runs=([fuzz_decode]=16000 [fuzz_open]=6000 [fuzz_index]=14000 [fuzz_checks]=750
    [fuzz_language]=6500 [fuzz_prefs]=60000 [fuzz_dates]=180000 [fuzz_webaddress]=100000
    [fuzz_edits]=8000)

"$root/scripts/install-deps.sh"
# -O1 and line tables only: a quicker build whose reports still name every line.
cmake_options=(-G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++
    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -gline-tables-only" -DKVR_FUZZ=ON)
[ -n "${KVR_CORPUS_DIR:-}" ] && cmake_options+=("-DKVR_CORPUS_DIR=$KVR_CORPUS_DIR")
cmake -S "$root" -B "$build_dir" "${cmake_options[@]}" >/dev/null
cmake --build "$build_dir" --target kvr-fuzz --parallel "${KVR_BUILD_JOBS:-$(nproc)}"
corpus=$(sed -n 's/^KVR_CORPUS_DIR:PATH=//p' "$build_dir/CMakeCache.txt")

# shellcheck source=fuzz/sanitizer-env.sh
. "$root/fuzz/sanitizer-env.sh"
seeds="$build_dir/fuzz-seeds"
rm -rf "$seeds"
seed_corpus=()
if [ -d "$corpus" ]; then
    seed_corpus=("$corpus")
else
    echo "fuzz/run.sh: corpus folder not found: $corpus (corpus seeds skipped)"
fi
"$build_dir/fuzz/kvr-fuzz-seeds" "$seeds" "${seed_corpus[@]}"

mkdir -p "$build_dir/fuzz-crashes"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
status=0
for target in "${targets[@]}"; do
    folders=()
    case $target in
        fuzz_decode | fuzz_open | fuzz_index | fuzz_checks | fuzz_edits)
            folders+=("${seed_corpus[@]}") ;;
        *) [ -d "$seeds/$target" ] && folders+=("$seeds/$target") ;;
    esac
    [ -d "$root/tests/fuzz-regressions/$target" ] && folders+=("$root/tests/fuzz-regressions/$target")
    max_len=65536
    case $target in
        fuzz_checks | fuzz_edits) max_len=16384 ;;
        fuzz_open | fuzz_webaddress) max_len=8192 ;;
    esac
    options=(-timeout=10 -rss_limit_mb=2048 -max_len=$max_len -dict="$root/fuzz/kvr.dict"
        -artifact_prefix="$build_dir/fuzz-crashes/$target-" -print_final_stats=1)
    if $ci; then
        learned="$scratch/$target"
        # libFuzzer orders its seeds by size and path and a time cap ends a slow machine's run
        # early: one folder of content-named files and a number of runs alone fix the inputs.
        one_folder="$scratch/$target-seeds"
        mkdir -p "$one_folder"
        if [ ${#folders[@]} -gt 0 ]; then
            find "${folders[@]}" -type f -print0 | while IFS= read -r -d '' file; do
                cp "$file" "$one_folder/$(sha1sum <"$file" | cut -c1-40)"
            done
        fi
        folders=("$one_folder")
        options+=(-seed=1 -runs="${ci_runs[$target]}")
    else
        learned="$build_dir/fuzz-corpus/$target"
        options+=(-max_total_time="${KVR_FUZZ_SECONDS:-600}")
        jobs=${KVR_FUZZ_JOBS:-1}
        [ "$jobs" -gt 1 ] && options+=(-jobs="$jobs" -workers="$jobs")
    fi
    mkdir -p "$learned"
    echo "== $target"
    start=$(date +%s)
    if ! "$build_dir/fuzz/$target" "${options[@]}" "$learned" "${folders[@]}" \
        >"$scratch/$target.log" 2>&1; then
        status=1
        tail -n 60 "$scratch/$target.log"
        echo "fuzz/run.sh: $target failed; its input is in $build_dir/fuzz-crashes/"
    else
        grep -E '^(Done|stat::number_of_executed_units)' "$scratch/$target.log" || true
    fi
    echo "   $(($(date +%s) - start)) s"
done
exit $status
