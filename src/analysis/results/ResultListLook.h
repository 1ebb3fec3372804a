#pragma once

#include "analysis/results/ResultRow.h"
#include "core/RecordTypes.h"
#include "core/Rgba.h"
#include "core/TextTable.h"
#include "gedcom/LineStore.h"
#include "gedcom/RecordIndex.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <functional>
#include <optional>
#include <vector>

// How the two result lists show and order their rows. The texts read are entry::kOk,
// kSeverityNote (a note), kLine (the word of the line part) and kCorrected of the given table,
// and for the longest cells the severities and the record titles.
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

/// The cross-references of a file's records that make its widest record titles.
struct TitleReferences {
    /// Per record type, the widest cross-reference of the type's records; empty for a type
    /// without records.
    std::array<QString, kRecordTypeCount> byType;
    /// The widest cross-reference of every record, its type known or not.
    QString widest;
};

/// The widest cross-references (a record line's second field, as the titles quote it) of the
/// records whose level-0 lines the rows name, a text's width being the sum of advance over its
/// characters. Linear in the rows and the length of their references.
TitleReferences WidestTitleReferences(const LineStore& lines, const QList<TopRow>& rows,
                                      const std::function<double(QChar)>& advance);

/// The longest texts a cell of the check or result column holds, in the language of texts:
/// each record title with a cross-reference of seven digits and with the widest one of
/// references (check column), each result a row shows (result column); none for the other
/// columns.
QStringList LongestCellTexts(int column, const TextTable& texts,
                             const TitleReferences& references = {});

/// The order of rows sorted by a column, as indexes into rows; rows with equal keys keep their
/// order. Column 2 goes by number (empty or non-numeric text is 0). Column 3 of the results
/// list goes by result ("." in front of "OK") and shown comment, case ignored; every other
/// column by its text, case ignored.
std::vector<int> SortedRowOrder(const std::vector<ResultRow>& rows, int column, bool descending,
                                ResultList list, const TextTable& texts);

} // namespace kvr
