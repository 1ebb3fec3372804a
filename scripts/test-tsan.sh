#!/usr/bin/env bash
# Builds with ThreadSanitizer into build-tsan/ (or $KVR_TSAN_BUILD_DIR) and runs every test
# class whose code starts threads or hands work to them (or the tests matching $1): the file
# load, its decoding and record index in parallel parts, the findings and error reports that
# threads hand over, the analysis, the surname index build, the search's scans and hit list, the
# anonymisation and the conversion on their workers, the main window's load, open and save, the
# report's windows, the workers, the timer ticks and Qt's shared thread pool. KVR_CORPUS_DIR,
# when set, is the corpus folder the tests read. Every group runs, whatever the one before it
# gave; the last lines are each group's count and "N passed, M failed" over all; exits 1 when a
# test failed.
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
options_variable=TSAN_OPTIONS
# shellcheck source=scripts/test-groups.sh
. "$root/scripts/test-groups.sh"

if [ $# -gt 0 ]; then
    run_group "tests matching $1" "$options" "$1"
else
    # The window tests that paint large areas: Qt's raster engine fills them in parallel on Qt's
    # thread pool, whose threads hand work over through locks inside the Qt libraries, which are
    # not instrumented. There the memory operations made inside Qt go unchecked; every access of
    # our own code still is.
    painting='analysis\.ui\.(AnalyseTest|AnalyseMenusTest|ResultListsTest)'
    painting+='|views\.ui\.(PersonenlisteTest|PersonenlisteColumnsTest|InfoPersonTest)'
    painting+='|app\.ui\.(OpenSaveTest|Window1Test)|core\.ui\.ReportServicesTest'
    painting+='|tools\.ui\.(AnonymisierenTest|ConvertDialogTest)'
    # The tests whose work reaches Qt's pooled threads otherwise: the status window's tick raises
    # it over its owners, the search's scans, the shared pool's start and its use; their own
    # hand-overs show as races between two such threads, so the same options serve them.
    pooled='analysis\.ui\.AnalyseStatusTest|search\.UndecidedLinesTest|search\.ui\.SuchfensterTest'
    pooled+='|search\.ui\.(BackgroundScanTest|ZeigeAlleTest)|core\.SharedThreadPoolStartTest'
    pooled+='|core\.ui\.SharedThreadPoolTest'
    own='(analysis|bench|views)\..*|core\.(ParallelTasksTest|TimerTickTest|ErrorReportTest'
    own+='|PostedCallsTest)|gedcom\.(FileLoadTest|RecordIndexTest|FileDecodingTest)'
    own+='|findings\.MessageSinkTest'
    run_group "our threads" "$options" "^($own)\$" "^($painting|$pooled)\$"
    run_group "painting" "$options ignore_noninstrumented_modules=1" "^($painting)\$"
    run_group "Qt's pooled threads" "$options ignore_noninstrumented_modules=1" "^($pooled)\$"
fi

print_verdict "ThreadSanitizer runs"
