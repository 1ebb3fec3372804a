#!/usr/bin/env bash
# Fails when a source file other than the outline reads a line's leading characters to decide
# its level, tag or record start: every reader takes a line's kind, level, tag, pointer and value
# from the outline (src/gedcom/LineOutline.h) or, for one lone line, from its one rule
# (src/gedcom/LineForm.h). Prints each offending line.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

# The outline itself: the one rule, the table, the grammar's tags; and the broken-file oracle,
# whose own reading of plain lines is what it holds the outline's reading against.
allowed='^(src/gedcom/(LineForm\.h|LineOutline\.(h|cpp)|GrammarTags\.(h|cpp))|fuzz/BrokenFileOracle\.cpp):'
# Ways of reading a line's level, tag or record start from its characters.
patterns=(
    '\b(lineLevel|readLevel|levelNumber|isGedcomLine|isLevelZeroLine|lineTag|restAfterTag|brokenLineLevel|readAnyLevel|isAnyLevelZeroLine|hasDigitLevel|isHeaderLine|findHeaderLine)\('
    '\b(isLine|lineValue)\([^,()]*,'
    '\b(LineFields|BrokenLineHeads|LevelReading)\b'
    'NthField(View)?\((TrimView\()?[A-Za-z_.]*([Ll]ine|lines\.at\([^)]*\))\)?, *u?" ", *[12]\)'
    'startsWith\(u?"[0-9O] '
    "\\[0\\] *== *u?'[0-9]'"
)
found=0
for pattern in "${patterns[@]}"; do
    if hits=$(grep -rnE --include='*.cpp' --include='*.h' "$pattern" src bench fuzz | grep -vE "$allowed"); then
        echo "$hits"
        found=1
    fi
done
if [ "$found" -ne 0 ]; then
    echo "check-outline: the lines above read a line's level, tag or record start from its characters; read them from the outline (gedcom/LineOutline.h) instead" >&2
    exit 1
fi
echo "check-outline: every reader reads lines through the outline"
