#pragma once

#include "gedcom/LineStore.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace kvr {

/// Where the header's CHAR line is, for the save and the conversion alike. The header line is
/// the first line that isHeaderLine takes before the first other level-0 line, text before it
/// passed over; without one, the first non-blank line (line 0 when every line is blank). The
/// search runs from the line
/// after it, passes over blank lines and ends at the first level-0 line (isLevelZeroLine). The
/// CHAR line is the first line on the way that is a level-1 CHAR line (isLine). Each line is
/// read without its leading white space, as opening keeps it.
struct CharLineSearch {
    qsizetype header = -1;
    /// Index of the CHAR line, or -1 when the header has none.
    qsizetype charLine = -1;
    /// Index of the line that ended the search before a CHAR line, or -1 when none did.
    qsizetype end = -1;
};
CharLineSearch FindCharLine(const LineStore& lines);
CharLineSearch FindCharLine(const QStringList& lines);

/// The CHAR line the save writes: "1 CHAR UTF-8".
QString savedCharLine();

/// Whether saving must warn that the encoding changes: the header has no CHAR line, or its
/// text does not contain "UTF-8" (case ignored).
bool SaveChangesEncoding(const LineStore& lines);

/// The bytes of the lines saved as UTF-8: a byte-order mark unless the text already begins
/// with U+FEFF, every line followed by lineEnd, and "1 CHAR UTF-8" in place of the CHAR line or,
/// without one, right after the header line. The lines themselves are not changed. A lone
/// surrogate U+DC00 + b is written as the byte b, any other lone surrogate as U+FFFD. Empty
/// when there are no lines.
QByteArray Utf8SaveBytes(const LineStore& lines, QStringView lineEnd);

} // namespace kvr
