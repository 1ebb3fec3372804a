#pragma once

#include "checks/GEDCOMStrukturen.h"
#include "core/TextTable.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class GEDCOMDateConverter;

// Repairs that the results window applies to the document's lines: DATE and AGE values and
// blanks at line ends. They change only the lines; the window writes its cells from the results.
namespace kvr {

class Document;

/// A line around the first " TAG ": head up to and including it, the value up to a further
/// " TAG ", the tail from there. Without " TAG " the head is the whole line.
struct TaggedLineParts {
    QString head;
    QString value;
    QString tail;
};
TaggedLineParts SplitTaggedLine(const QString& line, QStringView tag);

/// The line index a result comment names through "(" + lineWord + " " + n + ")": n - 1, or -1
/// when the comment holds no such prefix.
qint64 LineIndexFromComment(QStringView comment, QStringView lineWord);

/// The check that rejected a date, read from the message text in a result comment.
enum class DateCheck { None, Exact, Period, Value };
DateCheck DateCheckOfComment(QStringView comment, const TextTable& texts);

/// The repaired DATE value: era spellings at the end become "B.C." after the converted date.
/// Empty when the value is empty or the converter gives nothing.
QString RepairedDateValue(const QString& value, const GEDCOMDateConverter& converter);

/// The repaired AGE value in the form "Ny Nm Nd", a leading "<" or ">" kept as "< " / "> ".
/// Empty when no count above 0 can be read or the years come out negative.
QString RepairedAgeValue(const QString& value);

/// Repairs the DATE line the comment names when the new value passes the check that rejected
/// the old one. Returns the row's new comment, or nothing when the line stays. A comment
/// without a valid line index or a line that is not a DATE line goes to the error report.
std::optional<QString> RepareDate(Document& document, const QString& comment,
                                  const GEDCOMDateConverter& converter, CheckSettings settings);

/// Repairs the AGE line the comment names when the new value passes the age check of the
/// run's settings. Returns the row's new comment, or nothing when the line stays.
std::optional<QString> RepareAGE(Document& document, const QString& comment,
                                 CheckSettings settings);

/// Takes the white space off the end of line index. When a CONC line follows, the last
/// non-blank part of the value moves with the blanks to the start of the CONC value, so the
/// joined text stays. Returns the indexes of the lines that changed.
QList<qint64> RemoveTrailingBlanks(Document& document, qint64 index);

} // namespace kvr
