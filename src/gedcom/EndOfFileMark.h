#pragma once

#include "gedcom/LineStore.h"

#include <QChar>
#include <QStringView>

namespace kvr {

/// The end-of-file mark that old programs wrote as a file's last byte. It is no character of
/// the lines: the analysis reads the last line without it and the main list shows that line
/// without it, while the document keeps it, so that a save writes the file back as it was.
inline constexpr QChar kEndOfFileMark(0x1A);

/// Where the end-of-file mark stands that ends the last line of a text, blanks after it aside;
/// -1 when no mark ends the line.
qsizetype endOfFileMarkIn(QStringView lastLine);

/// The length of line of lines as it is shown: the whole line, and the last line up to the
/// end-of-file mark that ends it; 0 outside the lines.
qsizetype shownLineLength(const LineStore& lines, qint64 line);

} // namespace kvr
