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

# A line: a name that holds "line" ("line", "lineText", "lines.at(i)", "lineAt(i)",
# "QStringView(line)"). Dates, values and other texts go by other names and are not looked at.
line='\b[A-Za-z_]*[Ll]ine[A-Za-z_]*(\.at\([^()]*\)|\[[^]]*\]|\([^()]*\))?\)?'
# The first unit of a text.
first='(\.at\(0\)|\[0\]|\.front\(\)|\.first\(\))'
# A digit written as a character.
digit="(u|QChar\\()?'[0-9]'"
# The opening of a string literal.
literal='(u8?|QStringLiteral\(|QLatin1String(View)?\()?"'
# One backslash, or two in a string that is not raw.
backslash='\\\\?'
# A conversion to a number.
number='\.to(U?Int|U?Long(Long)?|U?Short)\('

# Ways of reading a line's level, tag or record start from its characters.
patterns=(
    # Helpers that read a line's fields themselves.
    '\b(lineLevel|readLevel|levelNumber|isGedcomLine|isLevelZeroLine|lineTag|restAfterTag|brokenLineLevel|readAnyLevel|isAnyLevelZeroLine|hasDigitLevel|isHeaderLine|findHeaderLine)\('
    '\b(isLine|lineValue)\([^,()]*,'
    '\b(LineFields|BrokenLineHeads|LevelReading)\b'
    # A line's first unit compared with a digit, or taken as a level.
    "$line$first *(==|!=|<=|>=|<|>) *$digit"
    "$line$first(\\.unicode\\(\\))? *- *(u|QChar\\()?'0'"
    "(\\.at\\(0\\)|\\[0\\]) *== *$digit"
    "\\b(isDigit|isAsciiDigit|isdigit|digitValue)\\( *$line$first"
    # The first unit asked whether it is a digit ("front().isDigit()").
    "$first\\.(isDigit|digitValue|isNumber)\\(\\)"
    # The head of a text compared with a level and a blank ("first(2) == u\"0 \"").
    "\\.(first\\(|left\\(|mid\\(0, *|sliced\\(0, *)[0-9]+\\) *(==|!=) *$literal[0-9O]"
    "[Ss]tartsWith(NoCase)?\\(([^,()]*, *)?$literal[0-9O] "
    "$line\\.startsWith\\((u|QChar\\()?'[0-9O]'\\)"
    # A line cut into its fields at blanks.
    "$line\\.section\\("
    "\\.section\\(((u|QChar\\()?' '|$literal \")"
    "$line\\.(split|tokenize)\\("
    'NthField(View)?\((TrimView\()?'"$line"', *u?" ", *[12]\)'
    "\\bblankField\\( *$line, *[12]\\)"
    # A regular expression that matches a level at a line's start ("^\\s*\\d+").
    "\"\\(?(\\(\\?[a-z]+\\))?\\^(${backslash}[st][*+?]?| [*+?]?|\\[( |${backslash}[st])+\\][*+?]?)*(${backslash}d|\\[0-9\\]|${backslash}p\\{N)"
    # A line's first field read as a number.
    "$line\\.(left\\(|first\\(|mid\\(0 *,|sliced\\(0 *,)[^;]*$number"
    # The tag found at the line's first blank.
    "$line\\.(mid|sliced|left|first)\\( *$line\\.indexOf\\(((u|QChar\\()?' '|$literal \")"
    # The tag or the level cut at fixed places ("mid(2, 4)", "left(1)", "sliced(2)").
    "$line\\.(mid|sliced)\\([0-9]+ *, *[0-9]+\\)"
    "$line\\.(left|first)\\([1-3]\\)"
    "$line\\.(mid|sliced)\\([23]\\)"
    "$line\\.chopped\\( *$line\\.size\\(\\) *- *[0-9]+\\)"
    # A value searched for after its tag in the line's text.
    "\\bvalueAfterTag\\( *$line"
)
found=0
for pattern in "${patterns[@]}"; do
    status=0
    hits=$(grep -rnE --include='*.cpp' --include='*.h' "$pattern" src bench fuzz) || status=$?
    # A pattern grep cannot read must fail the check, not pass it.
    if [ "$status" -gt 1 ]; then
        echo "check-outline: grep could not search for $pattern" >&2
        exit 2
    fi
    hits=$(grep -vE "$allowed" <<<"$hits" || true)
    if [ -n "$hits" ]; then
        echo "$hits"
        found=1
    fi
done
if [ "$found" -ne 0 ]; then
    echo "check-outline: the lines above read a line's level, tag or record start from its characters; read them from the outline (gedcom/LineOutline.h) instead" >&2
    exit 1
fi
echo "check-outline: every reader reads lines through the outline"
