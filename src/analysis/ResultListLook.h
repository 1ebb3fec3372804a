#pragma once

#include "analysis/ResultRow.h"
#include "core/Rgba.h"

#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

// How the two result lists show and order their rows, and which line a row leads to.
namespace kvr {

/// The entries the result lists are painted and ordered by.
struct ResultListTexts {
    /// Entry 22: the result of a run without errors.
    QString ok;
    /// Entry 66: the result of a note.
    QString note;
    /// Entry 67: the word of the line part "(word n) ".
    QString lineWord;
    /// Entry 68: the result of a repaired line.
    QString corrected;
};

/// The two lists differ in how column 3 is ordered and where the line number is read.
enum class ResultList { Notes, Results };

/// The background of a cell. Column 1 by its result, case ignored: "OK", empty or corrected
/// green, a note orange, anything else red; the other columns pale. Odd display rows take the
/// darker shade.
Rgba ResultCellBackground(QStringView result, int column, int displayRow,
                          const ResultListTexts& texts);

/// A comment without its leading line part: when it begins with "(" + lineWord + " ",
/// everything up to and including the first ") " goes (all of it when there is none). Other
/// comments stay whole.
QString CommentWithoutLinePart(const QString& comment, QStringView lineWord);
/// The comment as the results list shows it: without the line part, trimmed.
QString ShownComment(const QString& comment, QStringView lineWord);

/// Whether the comment of the selected row is drawn black on this highlight (else white):
/// two thirds of R + G + B, whole part, above 250.
bool BlackTextOnHighlight(Rgba highlight);

/// The comment column's new width once a comment textWidth pixels wide is painted: the text
/// width plus 20 when the text is wider than the column; nothing otherwise.
std::optional<int> WidenedCommentWidth(int textWidth, int columnWidth);

/// The line number a row names: in the notes list column 2 read as a number; in the results
/// list the number after the first "(" + lineWord of the comment, up to the next ")". Whole
/// part; 0 when there is none.
qint64 RowLineNumber(const ResultRow& row, ResultList list, QStringView lineWord);
/// The line index a row leads to in decimal: its line number minus 1 ("-1" without a line).
QString RowLineIndex(const ResultRow& row, ResultList list, QStringView lineWord);

/// The order of rows sorted by a column, as indexes into rows; rows with equal keys keep their
/// order. Column 2 goes by number (empty or non-numeric text is 0). Column 3 of the results
/// list goes by result ("." in front of "OK") and shown comment, case ignored; every other
/// column by its text, case ignored.
std::vector<int> SortedRowOrder(const std::vector<ResultRow>& rows, int column, bool descending,
                                ResultList list, const ResultListTexts& texts);

} // namespace kvr
