# Sourced by the sanitizer scripts, in the build folder, after setting options_variable to the
# name of the sanitizer's options variable: runs groups of the folder's CTest tests and adds up
# their verdicts.
#   run_group NAME OPTIONS REGEX [EXCLUDE]  runs the tests matching REGEX, less those matching
#       EXCLUDE, with the options variable set to OPTIONS; every group runs, whatever the one
#       before it gave, and a group that finds no test fails
#   print_verdict TITLE  prints each group's count and last "N passed, M failed" over all;
#       fails when a test failed
counts=()
passed=0
failed=0

run_group() {
    local log status=0
    log=$(mktemp "${TMPDIR:-/tmp}/kvr-groups.XXXXXX")
    local exclude=()
    [ -n "${4:-}" ] && exclude=(-E "$4")
    env "$options_variable=$2" QT_QPA_PLATFORM=offscreen \
        ctest --output-on-failure --no-tests=error --parallel "${KVR_TEST_JOBS:-$(nproc)}" -R "$3" "${exclude[@]}" \
        2>&1 | tee "$log" || status=$?
    local total=0 bad=0
    if [[ $(grep -E 'tests passed, [0-9]+ tests? failed out of' "$log") =~ \
        ([0-9]+)\ tests?\ failed\ out\ of\ ([0-9]+) ]]; then
        bad=${BASH_REMATCH[1]}
        total=${BASH_REMATCH[2]}
    fi
    # A run that failed without a test failing (no test found, ctest itself) counts as one failed.
    if [ "$status" -ne 0 ] && [ "$bad" -eq 0 ]; then
        bad=1
        [ "$total" -eq 0 ] && total=1
    fi
    rm -f "$log"
    counts+=("$1: $((total - bad)) passed, $bad failed")
    passed=$((passed + total - bad))
    failed=$((failed + bad))
}

print_verdict() {
    echo
    echo "$1:"
    local count
    for count in "${counts[@]}"; do
        echo "  $count"
    done
    echo "$passed passed, $failed failed"
    [ "$failed" -eq 0 ]
}
