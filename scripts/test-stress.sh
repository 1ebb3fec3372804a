#!/usr/bin/env bash
# CI's stress part: runs the tests that start workers or timers many times, several copies at
# once on two cores beside busy loops (../shared/tools/stress-tests.sh), so that a test whose
# verdict depends on timing fails here. Uses the build of scripts/test.sh (build/ or
# $KVR_BUILD_DIR). Where the tool is absent (a clone alone) it says so and passes. Rounds follow
# each other until about 5 minutes have passed (one at least); prints each failed run with the
# end of its log, last "N runs, M failed" over all rounds; exits 1 when a run failed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${KVR_BUILD_DIR:-$root/build}
tool=$root/../shared/tools/stress-tests.sh
if [ ! -f "$tool" ]; then
    echo "Stress runs skipped: ../shared/tools/stress-tests.sh not found"
    exit 0
fi

# The tests that wait on a scan, a load, an analysis or a list build on a worker, on the frame
# check's timer or on a pump timer, those of the threads, and the program's end in each state.
tests='^(search\.ui\.(SuchfensterTest|ZeigeAlleTest|BackgroundScanTest)|i18n\.ui\.TextFitTest'
tests+='|analysis\.ui\.(AnalyseTest|AnalyseStatusTest)'
tests+='|analysis\.(AnalysisRunTest|RecordThreadTest|RunProgressTest|RunFailuresTest)'
tests+='|views\.SurnameIndexControllerTest|tools\.ui\.ConvertDialogTest|tools\.ConversionStopTest'
tests+='|views\.ui\.PersonenlisteTest'
tests+='|app\.ui\.(OpenSaveTest|QuitTest|ProgramEndTest|TypingTakenInTest)|core\.ui\.SharedThreadPoolTest'
tests+='|core\.(SharedThreadPoolStartTest|PostedCallsTest))$'
seconds=300
copies=6
cores=0,1
busy=4

work=$(mktemp -d "${TMPDIR:-/tmp}/kvr-ci-stress.XXXXXX")
runs=0
failed=0
status=0
end=$((SECONDS + seconds))
round=0
while [ "$round" -eq 0 ] || [ "$SECONDS" -lt "$end" ]; do
    round=$((round + 1))
    mkdir "$work/$round"
    TMPDIR=$work/$round bash "$tool" "$build_dir" "$tests" 1 "$copies" "$cores" "$busy" \
        > "$work/$round.out" || status=1
    # Each failed run with the end of its log.
    while read -r line; do
        echo "$line"
        log=${line##*, log }
        if [[ $line == FAIL* && -f $log ]]; then
            tail -n 40 "$log" | sed 's/^/    /'
        fi
    done < <(head -n -1 "$work/$round.out")
    last=$(tail -n 1 "$work/$round.out")
    if [[ $last =~ ^([0-9]+)\ runs,\ ([0-9]+)\ failed ]]; then
        runs=$((runs + BASH_REMATCH[1]))
        failed=$((failed + BASH_REMATCH[2]))
    else
        echo "$last"
        status=1
        break
    fi
done
[ "$status" -eq 0 ] && rm -rf "$work"
echo "Stress runs: $round rounds of $copies copies on cores $cores beside $busy busy loops"
echo "$runs runs, $failed failed"
exit "$status"
