#!/usr/bin/env bash
# Builds with ThreadSanitizer into build-tsan/ (or $KVR_TSAN_BUILD_DIR) and runs every test
# class whose code starts threads or hands work to them (or the tests matching $1): the file
# load, its decoding and record index in parallel parts, the findings and error reports that
# threads hand over, the analysis, the surname index build, the search's scans and hit list, the
# anonymisation and the conversion on their workers, the main window's load, open and save, the
# report's windows, the workers, the timer ticks and Qt's shared thread pool; the tests matching
# $1 run each with its own group's options. The groups are listed in scripts/tsan-groups.txt, which
# every class that starts a thread is in. KVR_CORPUS_DIR, when set, is the corpus folder the
# tests read. Every group runs, whatever the one before it gave; the last lines are each group's
# count and "N passed, M failed" over all; exits 1 when a test failed.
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
cmake --build "$build_dir" --parallel "${KVR_BUILD_JOBS:-$(nproc)}"
cd "$build_dir"
options="halt_on_error=1 second_deadlock_stack=1 suppressions=$root/scripts/tsan.supp"
options_variable=TSAN_OPTIONS
# shellcheck source=scripts/test-groups.sh
. "$root/scripts/test-groups.sh"

# The groups and their tests, from scripts/tsan-groups.txt (which says why each has its
# options); a test that two groups match runs only in the later one.
qt_unchecked="$options ignore_noninstrumented_modules=1"
group_names=()
group_options=()
group_patterns=()
while IFS= read -r line; do
    case $line in
    '' | '#'*) ;;
    '['*)
        group_names+=("$(sed 's/^\[\(.*\)\] .*$/\1/' <<<"$line")")
        read -r kind more <<<"${line##*] }"
        case $kind in
        checked) group_options+=("$options${more:+ $more}") ;;
        qt-unchecked) group_options+=("$qt_unchecked${more:+ $more}") ;;
        *) echo "unknown options in $line" >&2 && exit 2 ;;
        esac
        group_patterns+=("")
        ;;
    *) group_patterns[-1]+="${group_patterns[-1]:+|}$line" ;;
    esac
done <"$root/scripts/tsan-groups.txt"

# The regular expression that matches exactly the names given one a line on standard input.
exactly() {
    sed 's/[.]/\\./g' | paste -sd '|' | sed 's/^/^(/; s/$/)$/'
}

# The tests of each group, one name a line: those its patterns match, less those of a later
# group. The groups are matched here, since ctest's own regular expressions take no more than
# nine parenthesised parts.
all_tests=$(ctest -N | sed -n 's/^ *Test *#[0-9]*: //p')
group_members=()
taken=""
for ((i = ${#group_names[@]} - 1; i >= 0; --i)); do
    group_members[i]=$(grep -E -- "^(${group_patterns[$i]})\$" <<<"$all_tests" |
        grep -vxF -f <(printf '%s\n' "$taken") || true)
    taken+="${group_members[$i]}"$'\n'
done

if [ $# -gt 0 ]; then
    # Each test matching $1 runs with its own group's options; one in no group with the first's.
    grouped=""
    for i in "${!group_names[@]}"; do
        chosen=$(grep -E -- "$1" <<<"${group_members[$i]}" || true)
        if [ -n "$chosen" ]; then
            grouped+="$chosen"$'\n'
            run_group "${group_names[$i]}" "${group_options[$i]}" "$(exactly <<<"$chosen")"
        fi
    done
    others=$(grep -E -- "$1" <<<"$all_tests" | grep -vxF -f <(printf '%s' "$grouped") || true)
    if [ -n "$others" ]; then
        run_group "other tests matching $1" "$options" "$(exactly <<<"$others")"
    elif [ -z "$grouped" ]; then
        # No test matches: the group fails, saying so.
        run_group "tests matching $1" "$options" "$1"
    fi
else
    # A group that finds no test fails.
    for i in "${!group_names[@]}"; do
        run_group "${group_names[$i]}" "${group_options[$i]}" \
            "$(exactly <<<"${group_members[$i]}")"
    done
fi

print_verdict "ThreadSanitizer runs"
