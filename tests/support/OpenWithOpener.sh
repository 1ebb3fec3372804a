#!/bin/sh
# Usage: OpenWithOpener.sh PROGRAM FILE OPENER [ARGUMENT...]
# Opens FILE with the opener (OPENER ARGUMENT... FILE) and waits until PROGRAM, the installed
# program, runs on FILE. It must still run two seconds later; then it is ended by its process
# number. Exits 0 when it ran so, 1 otherwise, with what the opener wrote.
program=$1
file=$2
shift 2
log=$(mktemp)
"$@" "$file" >"$log" 2>&1 &
opener=$!

# The processes running PROGRAM on FILE (/proc/N/exe is the program a process runs).
running() {
    for dir in /proc/[0-9]*; do
        [ "$dir/exe" -ef "$program" ] || continue
        tr '\0' '\n' <"$dir/cmdline" 2>/dev/null | grep -qxF "$file" && echo "${dir#/proc/}"
    done
}

fail() {
    echo "$1; the opener wrote:"
    cat "$log"
    rm -f "$log"
    kill "$opener" 2>/dev/null
    exit 1
}

started=
for _ in $(seq 60); do
    started=$(running)
    [ -n "$started" ] && break
    sleep 0.25
done
[ -n "$started" ] || fail "$program did not start on $file within 15 seconds"
sleep 2
for pid in $started; do
    kill -0 "$pid" 2>/dev/null || fail "$program ended on $file within two seconds"
done
kill $started
wait "$opener" 2>/dev/null
rm -f "$log"
exit 0
