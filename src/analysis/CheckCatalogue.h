#pragma once

#include "core/TextTable.h"

#include <QStringList>

namespace kvr {

/// The texts of the messages that the check on a progress row (0 to 21) can produce, in the
/// catalogue's fixed order, repeats kept. Entries are taken from texts as they stand (markers
/// such as "<VAR1>" stay); the record threads' lists close with "...". Rows without entries and
/// numbers outside 0 to 21 give an empty list.
QStringList checkCatalogue(qint64 row, const TextTable& texts);

} // namespace kvr
