#!/usr/bin/env bash
# Builds with ThreadSanitizer into build-tsan/ (or $KVR_TSAN_BUILD_DIR) and runs the tests of
# the threaded analysis, the surname index build, the search's scans and the shared thread pool
# (or the tests matching $1). KVR_CORPUS_DIR, when set, is the corpus folder the tests read.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${KVR_TSAN_BUILD_DIR:-$root/build-tsan}

"$root/scripts/install-deps.sh"
cmake_options=(-G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
    "-DCMAKE_CXX_FLAGS=-fsanitize=thread -fno-omit-frame-pointer"
    -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=thread)
if [ -n "${KVR_CORPUS_DIR:-}" ]; then
    cmake_options+=("-DKVR_CORPUS_DIR=$KVR_CORPUS_DIR")
fi
cmake -S "$root" -B "$build_dir" "${cmake_options[@]}" >/dev/null
cmake --build "$build_dir" --parallel "$(nproc)"
cd "$build_dir"
options="halt_on_error=1 second_deadlock_stack=1 suppressions=$root/scripts/tsan.supp"
run_tests() {
    TSAN_OPTIONS="$1" QT_QPA_PLATFORM=offscreen \
        ctest --output-on-failure --parallel "$(nproc)" "${@:2}"
}
if [ $# -gt 0 ]; then
    run_tests "$options" -R "$1"
    exit
fi
# The window tests that paint large areas: Qt's raster engine fills them in parallel on Qt's
# thread pool, whose threads hand work over through locks inside the Qt libraries, which are
# not instrumented. There the memory operations made inside Qt go unchecked; every access of
# our own code still is.
painting='^(analysis\.ui\.(AnalyseTest|AnalyseMenusTest|ResultListsTest)|views\.ui\.(PersonenlisteTest|PersonenlisteColumnsTest|InfoPersonTest))$'
run_tests "$options" -R '^(analysis|bench|views)\.' -E "$painting"
# The search's scans and the shared pool's tests hand their work to Qt's pooled threads too,
# whose own hand-overs show as races between two such threads: the same options serve them.
pooled='^(search\.UndecidedLinesTest|search\.ui\.SuchfensterTest|core\.ui\.SharedThreadPoolTest)$'
run_tests "$options ignore_noninstrumented_modules=1" -R "$painting|$pooled"
