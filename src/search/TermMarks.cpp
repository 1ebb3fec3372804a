/*
 * Colours a term in one pass from left to right, carrying only the length of the backslash run
 * before the current character to tell escaped from unescaped.
 */
#include "search/TermMarks.h"

#include <algorithm>

namespace kvr {

namespace {

constexpr QStringView kSpecialCharacters = u"\\()[]*.&^+{}|?$";
constexpr QStringView kBrackets = u"()[]{}";

bool isSpecial(QChar c) {
    return kSpecialCharacters.contains(c);
}

} // namespace

bool holdsSpecialCharacter(QStringView term) {
    return std::any_of(term.begin(), term.end(), isSpecial);
}

QList<TermColour> termColours(QStringView term) {
    QList<TermColour> colours(term.size(), TermColour::Black);
    // The backslashes that stand right before the current character.
    qsizetype backslashRun = 0;
    for (qsizetype i = 0; i < term.size(); ++i) {
        const QChar c = term.at(i);
        if (isSpecial(c)) {
            // In \( the run is 1, so both turn black; in \\( the second backslash makes a run of
            // 2, so the bracket is blue. An odd run means that i - 1 exists.
            if (backslashRun % 2 == 1) {
                colours[i - 1] = TermColour::Black;
                colours[i] = TermColour::Black;
            } else {
                colours[i] = kBrackets.contains(c) ? TermColour::Blue : TermColour::Red;
            }
        }
        backslashRun = c == u'\\' ? backslashRun + 1 : 0;
    }
    return colours;
}

} // namespace kvr
