#pragma once

#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringView>

namespace kvr {

class Document;

/// The indexes of the lines that hold term, ignoring case, in file order; a line counts once
/// however often it holds the term. An empty term finds nothing.
QList<qint64> linesHolding(const Document& document, QStringView term);

/// The indexes of the lines in which pattern finds a match, each line searched by itself.
/// pattern must be valid.
QList<qint64> linesMatching(const Document& document, const QRegularExpression& pattern);

} // namespace kvr
