#pragma once

#include <QString>
#include <QStringView>

namespace kvr {

/// Most characters of a text from the file that a message quotes. GEDCOM lines hold at most
/// 255, so a message on a valid file quotes its texts whole.
constexpr qsizetype kMaxQuotedCharacters = 300;

/// A text from the file (identifier, tag, value, line) as a message quotes it: whole up to
/// kMaxQuotedCharacters UTF-16 units, else its first ones ended by "…" (a surrogate pair is
/// not split).
QString quoteFileText(QStringView text);

} // namespace kvr
