#pragma once

#include <QtGlobal>

namespace kvr {

/// The entry of a text that tells a count: manyEntry, the text for every count but one, or
/// the text of its singular when count is 1 and it has one. Every text of a count is chosen so.
qsizetype countEntry(qsizetype manyEntry, qint64 count);

} // namespace kvr
