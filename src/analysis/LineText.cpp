#include "analysis/LineText.h"

#include <QString>

namespace kvr {

qsizetype findTagSeparator(QStringView line, QStringView tag, qsizetype from) {
    const qsizetype size = tag.size();
    // Each candidate's comparison stops at the first mismatch, at the latest at the next blank
    // of a tag without blanks, so the search stays linear in the line.
    for (qsizetype at = line.indexOf(u' ', from); at >= 0 && at + size + 1 < line.size();
         at = line.indexOf(u' ', at + 1)) {
        if (line[at + size + 1] == u' ' &&
            line.sliced(at + 1, size).compare(tag, Qt::CaseInsensitive) == 0)
            return at;
    }
    return -1;
}

QStringView textAfterTagSeparator(QStringView line, QStringView tag) {
    const qsizetype first = findTagSeparator(line, tag);
    if (first < 0)
        return {};
    const qsizetype start = first + tag.size() + 2;
    const qsizetype next = findTagSeparator(line, tag, start);
    return next < 0 ? line.sliced(start) : line.sliced(start, next - start);
}

} // namespace kvr
