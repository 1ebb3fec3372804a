#pragma once

#include <QStringView>

namespace kvr {

/// Position of the first blank + tag + blank in line at or after from (tag found ignoring case);
/// -1 when there is none. An empty tag finds two adjacent blanks.
qsizetype findTagSeparator(QStringView line, QStringView tag, qsizetype from = 0);

/// Field 2 of line split at blank + tag + blank: the text after the first such separator up to
/// the next one or the end of the line; empty when line holds none.
QStringView textAfterTagSeparator(QStringView line, QStringView tag);

} // namespace kvr
