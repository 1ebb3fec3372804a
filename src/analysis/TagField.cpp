/*
 * Cuts a line at a tag enclosed in blanks and recognises the "@...@" form. The result of
 * fieldAfterTag is a view into line, so the line's text must outlive it.
 */
#include "analysis/TagField.h"

namespace kvr {

namespace {

/// Position of the first blank, tag and blank at or after from; -1 when there is none.
qsizetype findTagSeparator(QStringView line, QStringView tag, qsizetype from) {
    const qsizetype width = tag.size() + 2;
    // This bound keeps the closing blank inside the line and the field's start at most at its end.
    for (qsizetype p = line.indexOf(u' ', from); p >= 0 && p + width <= line.size();
         p = line.indexOf(u' ', p + 1)) {
        if (line[p + width - 1] == u' ' &&
            line.sliced(p + 1, tag.size()).compare(tag, Qt::CaseInsensitive) == 0)
            return p;
    }
    return -1;
}

} // namespace

QStringView fieldAfterTag(QStringView line, QStringView tag) {
    const qsizetype first = findTagSeparator(line, tag, 0);
    if (first < 0)
        return {};
    const qsizetype start = first + tag.size() + 2;
    // "1 NOTE a NOTE b" has separators at 1 and 8, which leaves "a". The search begins after the
    // first separator's closing blank, so that blank cannot open the next one.
    const qsizetype next = findTagSeparator(line, tag, start);
    return next < 0 ? line.sliced(start) : line.sliced(start, next - start);
}

bool hasReferenceForm(QStringView text) {
    return !text.isEmpty() && text.front() == u'@' && text.back() == u'@' &&
           !text.startsWith(u"@#");
}

} // namespace kvr
