#pragma once

#include "core/TextTable.h"

#include <QStringList>

namespace kvr {

/// The texts of the messages that the check on a row (0 to kThreadRowCount - 1) can produce, in
/// the catalogue's fixed order, repeats kept. Entries are taken from texts as they stand (markers
/// such as "<VAR1>" stay); the record threads' lists close with "...". Rows without entries and
/// other numbers give an empty list.
QStringList checkCatalogue(qint64 row, const TextTable& texts);

} // namespace kvr
