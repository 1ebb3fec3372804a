#pragma once

#include <QString>

namespace VariablenUndMethoden {

/// The sort key of a free-form date text: as a rule year, month and day with 4, 2 and 2 digits,
/// "00" for a missing month or day, "00000000" when no year is found. Any thread; an internal
/// failure is reported and yields an empty text, a shortage of memory or threads is thrown.
QString Sortierwert(const QString& dateText);

} // namespace VariablenUndMethoden
