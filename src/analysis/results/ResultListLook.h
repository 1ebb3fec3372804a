#pragma once

#include "analysis/results/ResultRow.h"
#include "core/Rgba.h"
#include "core/TextTable.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>
#include <vector>

// How the two result lists show and order their rows. The texts read are entry::kOk,
// kSeverityNote (a note), kLine (the word of the line part) and kCorrected of the given table,
// and for the longest cells the severities.
namespace kvr {

/// The two lists differ in how column 3 is ordered.
enum class ResultList { Notes, Results };

/// The background of a cell. Column 1 by its result, case ignored: "OK", empty or corrected
/// green, a note orange, anything else red; the other columns pale. Odd display rows take the
/// darker shade.
Rgba ResultCellBackground(QStringView result, int column, int displayRow, const TextTable& texts);

/// The comment as the results list shows it: without its leading line part, trimmed.
QString ShownComment(QStringView comment, const TextTable& texts);

/// Whether the comment of the selected row is drawn black (else white) on this highlight:
/// two thirds of R + G + B, whole part, above 250.
bool BlackTextOnHighlight(Rgba highlight);

/// The comment column's new width once a comment textWidth pixels wide is painted: the text
/// width plus 20 when the text is wider than the column; nothing otherwise.
std::optional<int> WidenedCommentWidth(int textWidth, int columnWidth);

/// The results a cell of the result column shows, in the language of texts.
QStringList LongestResultTexts(const TextTable& texts);

/// The order of rows sorted by a column, as indexes into rows; rows with equal keys keep their
/// order. Column 2 goes by number (empty or non-numeric text is 0). Column 3 of the results
/// list goes by result ("." in front of "OK") and shown comment, case ignored; every other
/// column by its text, case ignored.
std::vector<int> SortedRowOrder(const std::vector<ResultRow>& rows, int column, bool descending,
                                ResultList list, const TextTable& texts);

} // namespace kvr
