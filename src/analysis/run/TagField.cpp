#include "analysis/run/TagField.h"

#include "checks/CheckLine.h"
#include "core/TextHelpers.h"

#include <algorithm>

namespace kvr {

namespace {

/// Position of the first blank, tag and blank at or after from; -1 when there is none.
qsizetype findTagSeparator(QStringView line, QStringView tag, qsizetype from) {
    const qsizetype width = tag.size() + 2;
    for (qsizetype p = line.indexOf(u' ', from); p >= 0 && p + width <= line.size();
         p = line.indexOf(u' ', p + 1)) {
        if (line[p + width - 1] == u' ' && EqualsNoCase(line.sliced(p + 1, tag.size()), tag))
            return p;
    }
    return -1;
}

/// Position of the first blank at or after from; size when there is none. Lines are short:
/// a plain scan costs less than a call of the general search.
qsizetype nextBlank(QStringView line, qsizetype from) {
    const QChar* const units = line.data();
    const qsizetype size = line.size();
    while (from < size && units[from] != u' ')
        ++from;
    return from;
}

} // namespace

QStringView blankField(QStringView line, qsizetype n) {
    if (n < 1)
        return {};
    qsizetype start = 0;
    for (qsizetype field = 1; field < n; ++field) {
        const qsizetype blank = nextBlank(line, start);
        if (blank >= line.size())
            return {};
        start = blank + 1;
    }
    return line.sliced(start, nextBlank(line, start) - start);
}

QStringView fieldAfterTag(QStringView line, QStringView tag) {
    const qsizetype first = findTagSeparator(line, tag, 0);
    if (first < 0)
        return {};
    const qsizetype start = first + tag.size() + 2;
    const qsizetype next = findTagSeparator(line, tag, start);
    return next < 0 ? line.sliced(start) : line.sliced(start, next - start);
}

QStringView untilTagSeparator(QStringView text, QStringView tag) {
    const qsizetype next = findTagSeparator(text, tag, 0);
    return next < 0 ? text : text.first(next);
}

bool hasReferenceForm(QStringView text) {
    return !text.isEmpty() && text.front() == u'@' && text.back() == u'@' &&
           !text.startsWith(u"@#");
}

namespace {

constexpr qsizetype kPackedUnits = 4;

quint64 packed(QStringView capitals) {
    quint64 key = 0;
    for (const QChar c : capitals)
        key = (key << 16) | c.unicode();
    return key;
}

} // namespace

TagList::TagList(QStringView joined) : joined(joined) {
    for (qsizetype start = 0; start <= joined.size();) {
        qsizetype comma = joined.indexOf(u',', start);
        if (comma < 0)
            comma = joined.size();
        const QStringView tag = joined.sliced(start, comma - start);
        longest = std::max(longest, tag.size());
        for (qsizetype from = 0; from < tag.size(); ++from)
            for (qsizetype size = 1; from + size <= tag.size() && size <= kPackedUnits; ++size)
                parts.push_back(packed(tag.sliced(from, size)));
        start = comma + 1;
    }
    if (longest > kPackedUnits)
        parts.clear();
    std::sort(parts.begin(), parts.end());
    parts.erase(std::unique(parts.begin(), parts.end()), parts.end());
}

bool TagList::contains(QStringView text) const {
    if (text.isEmpty())
        return false;
    // Text without a comma can only occur within one tag; in ASCII, ignoring case is
    // comparing capitals. Everything else takes the general test.
    if (text.size() > longest && !text.contains(u','))
        return false;
    if (parts.empty() || text.size() > longest)
        return inList(joined, text);
    quint64 key = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= 0x80 || u == u',')
            return inList(joined, text);
        key = (key << 16) | (u >= u'a' && u <= u'z' ? char16_t(u - 32) : u);
    }
    return std::binary_search(parts.begin(), parts.end(), key);
}

} // namespace kvr
