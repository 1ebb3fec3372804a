#pragma once

#include "analysis/results/ResultRow.h"
#include "checks/GEDCOMStrukturen.h"
#include "core/TextTable.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class GEDCOMDateConverter;

// Repairs that the results window applies to the document's lines: DATE and AGE values and
// blanks at line ends. They change only the lines; the window puts the repaired rows they give
// into its list.
namespace kvr {

class Document;
class LineStore;

/// A line around the first " TAG ": head up to and including it, the value up to a further
/// " TAG ", the tail from there. Without " TAG " the head is the whole line.
struct TaggedLineParts {
    QString head;
    QString value;
    QString tail;
};
TaggedLineParts SplitTaggedLine(const QString& line, QStringView tag);

/// The repaired DATE value: era spellings at the end become "B.C." after the converted date.
/// Empty when the value is empty or the converter gives nothing.
QString RepairedDateValue(const QString& value, const GEDCOMDateConverter& converter);

/// The repaired AGE value in the form "Ny Nm Nd", a leading "<" or ">" kept as "< " / "> ".
/// Empty when no count above 0 can be read or the years come out negative.
QString RepairedAgeValue(const QString& value);

/// What a DATE or AGE repair did with its row: the row as it now reads when the line was
/// repaired; none when the line stays.
struct LineRepair {
    std::optional<ResultRow> row;
    /// The line was edited since the analysis and no longer holds the value found there (it is
    /// another line's, or gone): nothing was changed.
    bool lineEdited = false;
};

/// Repairs the DATE line the row is about when it still holds the value that the analysis read
/// there in analysed (the lines the analysis read) and the new value passes the date check that
/// rejected the old one. The row as it then reads: corrected, its comment the line part, the
/// text after the message's first "=>" and the new line. A row about no line of analysed, or
/// about one that was no DATE line there, goes to the error report; a shortage of memory leaves
/// the line as it was and throws EditShortage.
LineRepair RepareDate(Document& document, const LineStore& analysed, const ResultRow& row,
                      const GEDCOMDateConverter& converter, CheckSettings settings);

/// Repairs the AGE line the row is about when it still holds the value that the analysis read
/// there in analysed and the new value passes the age check of the run's settings. The row as it
/// then reads: corrected, its comment the old and the new line without a line part, so it is
/// about no line. A row about no line of analysed, or about one that was no AGE line there, goes
/// to the error report; a shortage of memory leaves the line as it was and throws EditShortage.
LineRepair RepareAGE(Document& document, const LineStore& analysed, const ResultRow& row,
                     CheckSettings settings);

/// Takes the white space off the end of line index. When a CONC line follows, the last
/// non-blank part of the value moves with the blanks to the start of the CONC value, so the
/// joined text stays. Returns the indexes of the lines that changed. A shortage of memory leaves
/// the lines as they were and throws EditShortage.
QList<qint64> RemoveTrailingBlanks(Document& document, qint64 index);

} // namespace kvr
