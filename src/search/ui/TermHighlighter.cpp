/*
 * Colours a search term in runs: once the callback allows it, termColours yields a colour per
 * character, and neighbours of equal colour share one setFormat call.
 */
#include "search/ui/TermHighlighter.h"

#include "search/TermMarks.h"

#include <QColor>

namespace {

QColor colourOf(kvr::TermColour colour) {
    switch (colour) {
    case kvr::TermColour::Blue:
        return QColor(0, 0, 255);
    case kvr::TermColour::Red:
        return QColor(255, 0, 0);
    case kvr::TermColour::Black:
        break;
    }
    return QColor(0, 0, 0);
}

} // namespace

TermHighlighter::TermHighlighter(QTextDocument* document, std::function<bool()> active)
    : QSyntaxHighlighter(document), active_(std::move(active)) {}

void TermHighlighter::highlightBlock(const QString& text) {
    if (!active_ || !active_())
        return;
    const QList<kvr::TermColour> colours = kvr::termColours(text);
    qsizetype start = 0;
    // Running i up to the size itself closes the last run. Blue, Blue, Black formats characters 0
    // and 1 at i = 2. An empty list skips the loop.
    for (qsizetype i = 1; i <= colours.size(); ++i) {
        if (i < colours.size() && colours.at(i) == colours.at(start))
            continue;
        if (colours.at(start) != kvr::TermColour::Black)
            setFormat(int(start), int(i - start), colourOf(colours.at(start)));
        start = i;
    }
}
