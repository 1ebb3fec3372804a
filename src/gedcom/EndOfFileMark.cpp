/*
 * Locates the end mark of a text and cuts the shown length there, while the stored line stays as
 * it is.
 */
#include "gedcom/EndOfFileMark.h"

#include "core/TextHelpers.h"

namespace kvr {

qsizetype endOfFileMarkIn(QStringView lastLine) {
    const QStringView ending = RTrimView(lastLine);
    // Only the right end was trimmed, so the index also fits lastLine: "0 TRLR", the mark and two
    // blanks give 6.
    return ending.endsWith(kEndOfFileMark) ? ending.size() - 1 : -1;
}

qsizetype shownLineLength(const LineStore& lines, qint64 line) {
    if (line < 0 || line >= lines.size())
        return 0;
    const QStringView text = lines.at(line);
    if (line != lines.size() - 1)
        return text.size();
    const qsizetype mark = endOfFileMarkIn(text);
    return mark < 0 ? text.size() : mark;
}

} // namespace kvr
