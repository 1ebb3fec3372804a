#pragma once

#include "search/RegexSubject.h"

#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringView>

namespace kvr {

class Document;

/// The indexes of the lines that hold term, ignoring case, in file order; a line counts once
/// however often it holds the term. An empty term finds nothing.
QList<qint64> linesHolding(const Document& document, QStringView term);

/// What a scan by a pattern found over every line.
struct PatternHits {
    /// The indexes of the lines in which the pattern finds a match, in file order.
    QList<qint64> lines;
    /// The lines the engine gave up on: they are not among lines, matching or not.
    UndecidedLines undecided;
};

/// The lines in which pattern finds a match, each line searched by itself. pattern must be
/// valid.
PatternHits linesMatching(const Document& document, const QRegularExpression& pattern);

} // namespace kvr
