/*
 * Recognises a CHAR line by cutting out its second field without copying the text.
 */
#include "gedcom/CharLine.h"

namespace kvr {

bool isCharLine(QStringView line) {
    qsizetype start = 0;
    while (start < line.size() && (line[start] == u' ' || line[start] == u'\t'))
        ++start;
    const QStringView text = line.sliced(start);
    const qsizetype firstBlank = text.indexOf(u' ');
    if (firstBlank < 0)
        return false;
    // Blanks are not collapsed: "1  CHAR" with two blanks has an empty second field and is none.
    QStringView second = text.sliced(firstBlank + 1);
    const qsizetype nextBlank = second.indexOf(u' ');
    if (nextBlank >= 0)
        second = second.first(nextBlank);
    return second.compare(u"CHAR", Qt::CaseInsensitive) == 0;
}

} // namespace kvr
