#pragma once

#include <QString>
#include <QStringList>

namespace kvr::i18n {

/// Number of built-in texts: entries 0 to kGermanTextCount - 1.
constexpr int kGermanTextCount = 670;

/// The built-in German text of entry n (0 to kGermanTextCount - 1); empty outside that range.
QString germanText(int n);

/// Writes the built-in German texts into slots 0 to kGermanTextCount - 1 of table; the other
/// slots stay.
void writeGermanTexts(QStringList& table);

} // namespace kvr::i18n

namespace VariablenUndMethoden {

/// Publishes a table whose entries 0 to kGermanTextCount - 1 hold the built-in German texts; the
/// slots after them keep what they held.
void LanguageStringsBelegen();

} // namespace VariablenUndMethoden
