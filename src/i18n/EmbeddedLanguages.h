#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// The complete language texts the program carries, by the name in their first line.
namespace kvr::i18n {

/// Date of the program's own language texts.
inline constexpr QStringView kBuiltInLanguageDate = u"2022-06-20";

/// Names of the embedded language texts that are present, in a fixed order.
QStringList embeddedLanguageNames();

/// The embedded language text named name (ignoring case); empty when there is none.
QString embeddedLanguageText(QStringView name);

/// Whether an embedded language text named name (ignoring case) exists.
bool hasEmbeddedLanguage(QStringView name);

/// The German language text, written from the built-in texts: name line, date line, an empty
/// line, then one entry line per entry 0 to kGermanTextCount - 1, each ending with LF.
QString germanLanguageText();

} // namespace kvr::i18n
