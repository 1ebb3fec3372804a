#!/usr/bin/env bash
# Builds with AddressSanitizer and UndefinedBehaviorSanitizer into build-asan/ (or
# $KVR_ASAN_BUILD_DIR) and runs the logic test programs (those linked with kvrcore only), the
# replays of the kept fuzz inputs, kvr-bench over the corpus and the hostile files (the sweep) and
# the program's end with a file loaded, by each way of ending, or the tests matching $1. A memory fault, a leak or undefined behaviour ends the program it
# happens in, and its test fails. KVR_CORPUS_DIR, when set, is the corpus folder the tests read.
# Every group runs, whatever the one before it gave; the last lines are each group's count and
# "N passed, M failed" over all; exits 1 when a test failed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${KVR_ASAN_BUILD_DIR:-$root/build-asan}

"$root/scripts/install-deps.sh"
sanitizers="-fsanitize=address,undefined -fno-sanitize-recover=undefined"
# -O1 and line tables only (-g1): a quicker build whose reports still name every line.
cmake_options=(-G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1"
    "-DCMAKE_CXX_FLAGS=$sanitizers -fno-omit-frame-pointer"
    "-DCMAKE_EXE_LINKER_FLAGS=$sanitizers")
if [ -n "${KVR_CORPUS_DIR:-}" ]; then
    cmake_options+=("-DKVR_CORPUS_DIR=$KVR_CORPUS_DIR")
fi
cmake -S "$root" -B "$build_dir" "${cmake_options[@]}" >/dev/null
# The logic test programs (kvr_test_FOLDER), kvr-bench and the replay program, and the program as
# main() runs it, which its end's test starts; no window test.
mapfile -t programs < <(ninja -C "$build_dir" -t targets all |
    sed -n 's/^\(kvr_test_[a-z]*\): .*/\1/p' | sort -u)
cmake --build "$build_dir" --parallel "$(nproc)" --target "${programs[@]}" kvr-bench \
    kvr-fuzz-replay kvr-end-trial
folders=$(printf '%s\n' "${programs[@]}" | sed 's/^kvr_test_//' | paste -sd '|')
cd "$build_dir"

# The sanitizers' options and suppression files, as the fuzz runs have them.
# shellcheck source=fuzz/sanitizer-env.sh
. "$root/fuzz/sanitizer-env.sh"
options=$ASAN_OPTIONS
options_variable=ASAN_OPTIONS
# shellcheck source=scripts/test-groups.sh
. "$root/scripts/test-groups.sh"

if [ $# -gt 0 ]; then
    run_group "tests matching $1" "$options" "$1"
else
    # The tests' own allocation tricks, each with the option it needs:
    # - Requests past the allocator's bound (a text of 2^61 characters) fail in the program as a
    #   null from malloc, which Qt turns into bad_alloc; the sanitizer's allocator ends the
    #   program on them unless it may return null, so every group has that option.
    # - ResourceShortageTest asks a throwing new[] for 2^62 bytes: the sanitizer's new reports
    #   such a request as out of memory whatever the options, so that class is left out.
    # - RunFailuresTest replaces the global new and delete of single objects by malloc and free
    #   for the whole analysis program, while the other forms of new (nothrow, as for a stable
    #   sort's buffer) stay the sanitizer's: their blocks reach that delete, whose free the
    #   pairing check would take for a mismatch, in any class of the program.
    # - SharedThreadPoolStartTest leaves a pool that could not start a thread to the end of the
    #   process, as the program does, since its end would wait for that thread: no leak check.
    options="$options:allocator_may_return_null=1"
    shortage='core\.ResourceShortageTest'
    leftPool='core\.SharedThreadPoolStartTest'
    run_group "logic tests" "$options" "^($folders)\.[A-Za-z0-9_]+\$" \
        "^($shortage|$leftPool|analysis\..*)\$"
    run_group "the analysis program with its own global new" "$options:alloc_dealloc_mismatch=0" \
        '^analysis\.[A-Za-z0-9_]+$'
    run_group "a pool left to the end" "$options:detect_leaks=0" "^($leftPool)\$"
    run_group "fuzz replays and kvr-bench" "$options" \
        '^(fuzz\.replay\..*|sweep\..*|bench\.kvr-bench|bench\.corpus-findings)$'
    run_group "the program's end with a file loaded" "$options" '^program\.EndWithAFileLoaded$'
fi

print_verdict "AddressSanitizer and UndefinedBehaviorSanitizer runs"
