#!/usr/bin/env bash
# Writes GEDCOM files of hostile shapes into OUTDIR, for measuring with kvr-bench:
#   long-fields.ged      one line of 500 000 "T", a blank and 500 001 "T"
#   long-identifier.ged  a record identifier of 1 000 000 letters, 1 000 lines below it
#   bad-user-tag.ged     a user tag of "_" and 20 000 "!" in a record
#   long-line.ged        one value line of 10 MB
#   blanks-and-ats.ged   one line of 1 MB of "@" signs and blanks
#   empty-lines.ged      200 000 empty lines between header and trailer
#   deep-levels.ged      levels 0 to 99 and back, 100 times
#   nul-in-tag.ged       a NUL byte in a tag
#   odd-utf16.ged        UTF-16 text with a byte-order mark and an odd number of bytes
set -euo pipefail
out=${1:?usage: hostile-files.sh OUTDIR}
mkdir -p "$out"

repeat() { # repeat CHARACTER COUNT: CHARACTER written COUNT times
    printf '%*s' "$2" '' | tr ' ' "$1"
}

{ printf '0 HEAD\n'; repeat T 500000; printf ' '; repeat T 500001; printf '\n0 TRLR\n'; } \
    >"$out/long-fields.ged"
{ printf '0 HEAD\n0 @I'; repeat A 1000000; printf '@ INDI\n'; printf '1 SEX F\n%.0s' $(seq 1000)
  printf '0 TRLR\n'; } >"$out/long-identifier.ged"
{ printf '0 HEAD\n0 @I1@ INDI\n1 _'; repeat '!' 20000; printf '\n0 TRLR\n'; } \
    >"$out/bad-user-tag.ged"
{ printf '0 HEAD\n0 @I1@ INDI\n1 NOTE '; repeat x 10000000; printf '\n0 TRLR\n'; } \
    >"$out/long-line.ged"
{ printf '0 HEAD\n0 @I1@ INDI\n1 FAMC '; repeat '@' 1000000 | sed 's/@@/@ /g'; printf '\n0 TRLR\n'; } \
    >"$out/blanks-and-ats.ged"
{ printf '0 HEAD\n'; repeat '\n' 200000; printf '0 TRLR\n'; } >"$out/empty-lines.ged"
levels=$(printf '%d NOTE x\n' $(seq 1 99) $(seq 98 -1 1))
{ printf '0 HEAD\n0 @I1@ INDI\n'; for _ in $(seq 100); do printf '%s\n' "$levels"; done
  printf '0 TRLR\n'; } >"$out/deep-levels.ged"
{ printf '0 HEAD\n0 @I1@ INDI\n1 SE\0X F\n0 TRLR\n'; } >"$out/nul-in-tag.ged"
{ printf '\xff\xfe'; printf '0 HEAD\n1 CHAR UNICODE\n0 TRLR\n' | iconv -f ASCII -t UTF-16LE
  printf 'x'; } >"$out/odd-utf16.ged"
