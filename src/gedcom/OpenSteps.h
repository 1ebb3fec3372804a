#pragma once

#include "gedcom/decoding/ByteLines.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace kvr {

/// Whether a file name has the extension "ged" (case ignored): the text after the last ".", or
/// the whole name when it holds no ".". Takes the file's own name, not a display name.
bool HasGedExtension(QStringView fileName);

/// Whether the lines are a language file: more than ten lines, and line 10 holds both
/// "LanguageStrings(" and ")=" (case ignored). Byte lines are read as Latin-1; the marks are
/// ASCII.
bool IsLanguageFile(ByteLines lines);
bool IsLanguageFile(const QStringList& lines);

/// Removes blank lines (nothing left after Trim), by the rule of opening a file: first the
/// trailing ones, uncounted; then every other, wherever it stands, counted. Returns the count. With
/// textLines, and when a line was removed, it receives for each kept line the index it had before
/// (left empty when nothing was removed).
qsizetype RemoveBlankLines(QStringList& lines, QList<qint64>* textLines = nullptr);

} // namespace kvr
