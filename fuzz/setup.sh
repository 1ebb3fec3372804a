# shellcheck shell=bash disable=SC2034
# Sourced by fuzz/run.sh and scripts/test-fuzz.sh: builds the fuzz targets (clang++, KVR_FUZZ=ON)
# into build-fuzz/ (or $KVR_FUZZ_BUILD_DIR), its output kept in build-fuzz/fuzz-logs/build.log
# and shown only when the build fails, writes the seeds of kvr-fuzz-seeds into
# build-fuzz/fuzz-seeds/, sets the sanitizers' options and defines
#   fuzz_targets             the nine targets
#   fuzz_inputs_of TARGET    sets folders to the target's input folders (the corpus or the
#                            written seeds, the kept seeds of tests/fuzz-seeds/TARGET, the kept
#                            failures of tests/fuzz-regressions/TARGET) and options to the
#                            options every run of it takes: a timeout of 10 s, 2048 MB at most,
#                            inputs cut to the target's longest
# The corpus is KVR_CORPUS_DIR, else ../shared/corpus; without it the corpus seeds are left out.
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${KVR_FUZZ_BUILD_DIR:-$root/build-fuzz}
fuzz_targets=(fuzz_decode fuzz_open fuzz_index fuzz_checks fuzz_language fuzz_prefs fuzz_dates
    fuzz_webaddress fuzz_edits fuzz_broken)

logs="$build_dir/fuzz-logs"
mkdir -p "$logs"
# -O1 and line tables only: a quicker build whose reports still name every line.
cmake_options=(-G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++
    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -gline-tables-only" -DKVR_FUZZ=ON)
[ -n "${KVR_CORPUS_DIR:-}" ] && cmake_options+=("-DKVR_CORPUS_DIR=$KVR_CORPUS_DIR")
if ! { "$root/scripts/install-deps.sh" && cmake -S "$root" -B "$build_dir" "${cmake_options[@]}" &&
    cmake --build "$build_dir" --target kvr-fuzz --parallel "${KVR_BUILD_JOBS:-$(nproc)}"; } \
    >"$logs/build.log" 2>&1; then
    tail -n 60 "$logs/build.log"
    echo "the fuzz build failed; its output is in $logs/build.log"
    exit 1
fi
corpus=$(sed -n 's/^KVR_CORPUS_DIR:PATH=//p' "$build_dir/CMakeCache.txt")

# shellcheck source=fuzz/sanitizer-env.sh
. "$root/fuzz/sanitizer-env.sh"
seeds="$build_dir/fuzz-seeds"
rm -rf "$seeds"
seed_corpus=()
if [ -d "$corpus" ]; then
    seed_corpus=("$corpus")
else
    echo "corpus folder not found: $corpus (corpus seeds skipped)"
fi
"$build_dir/fuzz/kvr-fuzz-seeds" "$seeds" "${seed_corpus[@]}"

fuzz_inputs_of() {
    local target=$1 kept
    folders=()
    case $target in
    fuzz_decode | fuzz_open | fuzz_index | fuzz_checks | fuzz_edits | fuzz_broken)
        folders+=("${seed_corpus[@]}") ;;
    *) [ -d "$seeds/$target" ] && folders+=("$seeds/$target") ;;
    esac
    for kept in "$root/tests/fuzz-seeds/$target" "$root/tests/fuzz-regressions/$target"; do
        [ -d "$kept" ] && folders+=("$kept")
    done
    local max_len=65536
    case $target in
    fuzz_checks | fuzz_edits | fuzz_broken) max_len=16384 ;;
    fuzz_open | fuzz_webaddress) max_len=8192 ;;
    esac
    options=(-timeout=10 -rss_limit_mb=2048 "-max_len=$max_len")
}
