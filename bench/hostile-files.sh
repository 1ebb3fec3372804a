#!/usr/bin/env bash
# Writes GEDCOM files of hostile shapes into OUTDIR (all of them, or those NAMEs given without
# ".ged"), for measuring with kvr-bench and for the corpus sweep:
#   long-fields.ged       one line of 500 000 "T", a blank and 500 001 "T"
#   long-identifier.ged   a record identifier of 1 000 000 letters, 1 000 lines below it
#   bad-user-tag.ged      a user tag of "_" and 20 000 "!" in a record
#   long-line.ged         one value line of 10 MB
#   blanks-and-ats.ged    one line of 1 MB of "@" signs and blanks
#   empty-lines.ged       200 000 empty lines between header and trailer
#   deep-levels.ged       levels 0 to 99 and back, 100 times
#   climbing-levels.ged   levels climbing 0 to 99, 100 times over
#   nul-in-tag.ged        a NUL byte in a tag
#   odd-utf16.ged         UTF-16 text with a byte-order mark and an odd number of bytes
#   truncated-utf16.ged   a UTF-16 file cut off in the middle of a line and of a character
#   random-bytes.ged      64 KiB of pseudo-random bytes (the same on every run)
#   endless-line.ged      one line of 5 MB without a line end
#   many-children.ged     one family with 10 000 CHIL lines
set -euo pipefail
out=${1:?usage: hostile-files.sh OUTDIR [NAME...]}
shift
mkdir -p "$out"
export LC_ALL=C

repeat() { # repeat CHARACTER COUNT: CHARACTER written COUNT times
    printf '%*s' "$2" '' | tr ' ' "$1"
}

long-fields() {
    printf '0 HEAD\n'; repeat T 500000; printf ' '; repeat T 500001; printf '\n0 TRLR\n'
}
long-identifier() {
    printf '0 HEAD\n0 @I'; repeat A 1000000; printf '@ INDI\n'; printf '1 SEX F\n%.0s' $(seq 1000)
    printf '0 TRLR\n'
}
bad-user-tag() { printf '0 HEAD\n0 @I1@ INDI\n1 _'; repeat '!' 20000; printf '\n0 TRLR\n'; }
long-line() { printf '0 HEAD\n0 @I1@ INDI\n1 NOTE '; repeat x 10000000; printf '\n0 TRLR\n'; }
blanks-and-ats() {
    printf '0 HEAD\n0 @I1@ INDI\n1 FAMC '; repeat '@' 1000000 | sed 's/@@/@ /g'; printf '\n0 TRLR\n'
}
empty-lines() { printf '0 HEAD\n'; repeat '\n' 200000; printf '0 TRLR\n'; }
deep-levels() {
    local levels
    levels=$(printf '%d NOTE x\n' $(seq 1 99) $(seq 98 -1 1))
    printf '0 HEAD\n0 @I1@ INDI\n'; for _ in $(seq 100); do printf '%s\n' "$levels"; done
    printf '0 TRLR\n'
}
climbing-levels() {
    local levels
    levels=$(printf '%d NOTE x\n' $(seq 0 99))
    printf '0 HEAD\n'; for _ in $(seq 100); do printf '%s\n' "$levels"; done; printf '0 TRLR\n'
}
nul-in-tag() { printf '0 HEAD\n0 @I1@ INDI\n1 SE\0X F\n0 TRLR\n'; }
odd-utf16() {
    printf '\xff\xfe'; printf '0 HEAD\n1 CHAR UNICODE\n0 TRLR\n' | iconv -f ASCII -t UTF-16LE
    printf 'x'
}
truncated-utf16() {
    { printf '\xff\xfe'
      printf '0 HEAD\n1 CHAR UNICODE\n0 @I1@ INDI\n1 NAME J\xc3\xbcrgen /M\xc3\xbcller/\n' |
          iconv -f UTF-8 -t UTF-16LE; } | head -c 93
}
random-bytes() {
    awk 'BEGIN { srand(1); for (i = 0; i < 65536; i++) printf "%c", int(rand() * 256) }'
}
endless-line() { printf '0 HEAD '; repeat y 5000000; }
many-children() {
    printf '0 HEAD\n1 CHAR UTF-8\n0 @F1@ FAM\n'
    printf '1 CHIL @I%d@\n' $(seq 10000)
    printf '0 TRLR\n'
}

shapes=(long-fields long-identifier bad-user-tag long-line blanks-and-ats empty-lines deep-levels
    climbing-levels nul-in-tag odd-utf16 truncated-utf16 random-bytes endless-line many-children)
[ $# -gt 0 ] && shapes=("$@")
for shape in "${shapes[@]}"; do
    if ! declare -F "$shape" >/dev/null; then
        echo "hostile-files.sh: no shape $shape" >&2
        exit 2
    fi
    "$shape" >"$out/$shape.ged"
done
