#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>

// Language texts: a name line, a "LanguageDate: " line and one "LanguageStrings(n)=" line per
// entry. They are read from files or strings into the text table and saved as "language.txt".
namespace kvr::i18n {

inline constexpr QStringView kLanguageFileName = u"language.txt";

/// The lines of a language text given as a string: split at the first of CR LF, LF CR, CR and
/// LF that occurs in it; a text without any of them, or an empty one, has no lines.
QList<QStringView> splitLanguageText(QStringView text);

/// The content of a language file: UTF-8 (invalid bytes become U+FFFD) without a leading
/// byte-order mark.
QString decodeLanguageFile(const QByteArray& bytes);
/// The lines of a decoded language file, split at every CR LF, CR and LF; an empty file has
/// no lines.
QList<QStringView> splitLanguageFile(QStringView content);

/// The names of the languages joined by commas, in the order in which a first line is looked
/// for in them.
QStringView recognitionList();

/// The language name stored for a first line: the line itself when it occurs in the
/// recognition list (ignoring case), else "".
QString recogniseLanguage(QStringView firstLine);

/// The date number of a text: its date value read as a number (0 when it holds none).
qint64 languageDateNumber(QStringView dateValue);

} // namespace kvr::i18n

namespace VariablenUndMethoden {

/// Loads a language: the file at filePath when it is given and exists, otherwise text. Fills
/// the text table, sets AktuelleSprache, offers the update of an outdated text of a language
/// the program carries, and relabels the interface. True when all of it was done; a failure
/// leaves the texts and the language that were in force: a file that cannot be read is named
/// with its reason in a notice, any other failure goes to the error report.
bool LoadLanguageProperties(const QString& filePath, const QString& text);

/// Saves text unchanged (UTF-8, no byte-order mark) as "language.txt" in the program's
/// preferences folder, else in the program's folder; writes nothing when neither can take it.
/// A "language.txt" that is no regular file (a folder, a device, a pipe, a socket) is refused
/// with its reason in a notice, and nothing is written elsewhere.
void SprachdateiSichern(const QString& text);

} // namespace VariablenUndMethoden
