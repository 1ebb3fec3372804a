#!/usr/bin/env bash
# usage: bench/compare.sh FILE [kvr-bench options]
# Runs kvr-bench and the validation of the Perl GEDCOM library (Debian package libgedcom-perl,
# installed with apt-get when missing) on FILE in one run and prints both throughputs and their
# ratio. The library writes an index file beside its input, so it reads a private copy in a
# temporary folder. KVR_BENCH names the kvr-bench binary (default: build/bench/kvr-bench).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bench=${KVR_BENCH:-$root/build/bench/kvr-bench}
if [ $# -lt 1 ] || [ ! -f "$1" ]; then
    echo "usage: bench/compare.sh FILE [kvr-bench options]" >&2
    exit 2
fi
file=$1
shift
if [ ! -x "$bench" ]; then
    echo "compare.sh: no kvr-bench at $bench (build first or set KVR_BENCH)" >&2
    exit 2
fi

if ! perl -MGedcom -e 1 2>/dev/null; then
    sudo_cmd=()
    if [ "$(id -u)" -ne 0 ]; then
        sudo_cmd=(sudo)
    fi
    "${sudo_cmd[@]}" apt-get install -y libgedcom-perl >/dev/null
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$file" "$work/input.ged"
bytes=$(stat -c %s "$file")

kvr_seconds=$("$bench" "$file" "$@" | awk '$1 == "total" { print $2 }')

perl_seconds=$(perl -MGedcom -MTime::HiRes=time -e '
    my $start = time;
    my $ged = Gedcom->new(gedcom_file => $ARGV[0], read_only => 1);
    $ged->validate;
    printf "%.3f\n", time - $start;
' "$work/input.ged" 2>/dev/null | tail -n 1)

awk -v bytes="$bytes" -v kvr="$kvr_seconds" -v perl="$perl_seconds" 'BEGIN {
    mb = bytes / 1e6
    printf "file          %.1f MB\n", mb
    printf "kvr-bench     %.3f s, %.1f MB/s (read, decode, index and analysis)\n", kvr, mb / kvr
    printf "Perl library  %.3f s, %.2f MB/s (Gedcom->new and validate)\n", perl, mb / perl
    printf "ratio         %.0f\n", perl / kvr
}'
