#pragma once

#include <QRegularExpression>
#include <QStringView>

namespace kvr {

class Document;

/// A line that holds the search term, and the characters of the line to select.
struct LineHit {
    /// Index of the line; -1 when no line holds the term.
    qint64 line = -1;
    /// First character of the selection, from 0.
    qsizetype start = 0;
    qsizetype length = 0;
    /// False when the engine gave up on line before it knew whether the pattern matches
    /// there; the selection is then empty.
    bool decided = true;

    bool found() const { return line >= 0; }
};

/// The first line from from on that holds term, ignoring case, with the term's first
/// occurrence (as long as term). An empty term finds nothing.
LineHit findTerm(const Document& document, qint64 from, QStringView term);

/// The first line from from on that pattern matches, each line searched by itself from its
/// start, with the first match; or the first line before it that the engine could not decide,
/// where the scan stops. pattern must be valid.
LineHit findPattern(const Document& document, qint64 from, const QRegularExpression& pattern);

} // namespace kvr
