#pragma once

#include <QString>
#include <QStringView>

namespace kvr {

/// A message text derived from another entry of the loaded text table: base with its first
/// occurrence of from (ignoring case) replaced by to, so it follows the loaded language; the
/// fixed fallback when base does not hold from.
QString derivedText(const QString& base, QStringView from, QStringView to, const QString& fallback);

} // namespace kvr
