#pragma once

#include <QString>

#include <functional>

namespace VariablenUndMethoden {

/// The sort key of a free-form date text: as a rule year, month and day with 4, 2 and 2 digits,
/// "00" for a missing month or day, "00000000" when no year is found. Any thread; an internal
/// failure is reported and yields an empty text, a shortage of memory or threads is thrown.
QString Sortierwert(const QString& dateText);

} // namespace VariablenUndMethoden

namespace kvr {

/// Tests: called with each date text before its key is made, on whatever thread makes it; an
/// exception it throws is that key's failure. An empty function removes it.
void setDateKeyProbe(std::function<void(const QString& dateText)> probe);

} // namespace kvr
