#pragma once

#include "gedcom/LineStore.h"

#include <QList>
#include <QString>
#include <QStringView>

namespace kvr {

/// The text of a file as it was loaded, line by line, without a copy of the lines: the lines
/// of a store with the places of the blank lines removed from it, and where each line of the
/// document stands in that text. A line of the text is found in logarithmic time, so a view
/// that shows some lines of it costs in proportion to those lines. Copies share their data.
class LoadedText {
public:
    LoadedText() = default;
    /// The lines of lines with one empty line at each place in blankGaps (ascending line
    /// indexes, one entry per blank line removed before that line).
    LoadedText(LineStore lines, QList<qsizetype> blankGaps);
    /// text split at its line ends by the one rule of line ends (ByteLines.h: CR LF, LF CR, CR
    /// and LF each end one line), as opening reads them; textLines gives for each line of a
    /// document the line of text it was loaded from (empty: the same index).
    static LoadedText ofText(QStringView text, QList<qint64> textLines);

    qint64 lineCount() const { return count_; }
    /// Line k of the text, 0 to lineCount() - 1; an empty view for a blank line.
    QStringView line(qint64 k) const;
    /// The lines joined by LF, in one pass.
    QString joined() const;
    /// The line of the text (from 0) that line index of the document was loaded from.
    qint64 textLineOf(qint64 index) const;

private:
    /// The first line of the store whose text line is k or later.
    qint64 firstAtOrAfter(qint64 k) const;

    LineStore lines_;
    QList<qsizetype> blankGaps_;
    QList<qint64> textLines_;
    qint64 count_ = 0;
};

} // namespace kvr
