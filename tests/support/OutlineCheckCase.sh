#!/usr/bin/env bash
# The outline check (scripts/check-outline.sh) on a scratch copy of what it reads, the sources of
# src, bench and fuzz. With a row of a table of readings given (name|file|line), that line is added
# at the end of that file, and the check must fail naming it; with none, the check must pass.
# Usage: OutlineCheckCase.sh ROOT SCRATCH [TABLE NAME]
set -euo pipefail
root=$1
scratch=$2
file=
added=
if [ $# -ge 4 ]; then
    row=
    while IFS= read -r entry; do
        case $entry in "$4|"*)
            row=${entry#"$4|"}
            break
            ;;
        esac
    done <"$3"
    if [ -z "$row" ]; then
        echo "FAIL: no row $4 in $3"
        exit 1
    fi
    file=${row%%|*}
    added=${row#*|}
fi

rm -rf "$scratch"
mkdir -p "$scratch/scripts"
cp "$root/scripts/check-outline.sh" "$scratch/scripts/"
(cd "$root" && find src bench fuzz -type f \( -name '*.cpp' -o -name '*.h' \) \
    -exec cp --parents -t "$scratch" {} +)

number=0
if [ -n "$file" ]; then
    target=$scratch/$file
    if [ -s "$target" ] && [ -n "$(tail -c 1 "$target")" ]; then
        echo >>"$target"
    fi
    printf '%s\n' "$added" >>"$target"
    number=$(wc -l <"$target")
fi

status=0
output=$(bash "$scratch/scripts/check-outline.sh" 2>&1) || status=$?
echo "$output"
if [ -z "$file" ]; then
    if [ "$status" -ne 0 ]; then
        echo "FAIL: the check fails on the unchanged sources (exit $status)"
        exit 1
    fi
    echo "PASS: the check passes the unchanged sources"
    exit 0
fi
if [ "$status" -ne 1 ]; then
    echo "FAIL: the check gave exit $status for the added line $file:$number: $added"
    exit 1
fi
if ! grep -qxF -- "$file:$number:$added" <<<"$output"; then
    echo "FAIL: the check did not name the added line $file:$number: $added"
    exit 1
fi
echo "PASS: the check names the added line $file:$number"
