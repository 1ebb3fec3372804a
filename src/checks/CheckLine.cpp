/*
 * Answers small questions about the text of a GEDCOM line: its value with wrapped texts joined on,
 * membership of tags and values in "#" lists, and the form of numbers and pointers. The functions
 * keep no state between calls that affects a result. Most work on views, so the text behind a view
 * must outlive its use.
 */
#include "checks/CheckLine.h"

#include "core/TextEntries.h"
#include "core/TextHelpers.h"

#include <algorithm>

namespace kvr {

QStringView withTexts(const LineOutline& outline, qsizetype index, QStringView tail,
                      QString& joined) {
    qsizetype next = index + 1;
    // Without wrapped texts the result is tail itself and joined stays untouched. Otherwise the
    // result views joined, which the caller must keep alive and unchanged while using it.
    if (next >= outline.size() || !outline.isWrapped(next))
        return tail;
    joined = tail.toString();
    // Tail "a" with the texts "b" and "c" gives "a b c", and a null tail gives "b c". An empty
    // tail that is not null still puts a blank in front.
    for (bool blank = !tail.isNull(); next < outline.size() && outline.isWrapped(next); ++next) {
        if (blank)
            joined += u' ';
        joined += outline.line(next);
        blank = true;
    }
    return joined;
}

qsizetype lastTextOf(const LineOutline& outline, qsizetype index) {
    return outline.lastWrapOf(index);
}

namespace {
constexpr bool isDigit(QChar c) {
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}
} // namespace

bool inList(QStringView list, QStringView value) {
    return !value.isEmpty() && InStr(list, value) > 0;
}

bool inTagList(QStringView list, QStringView tag) {
    // A tag containing "#" could match across two neighbouring items, so it is refused at once.
    if (tag.isEmpty() || tag.contains(u'#'))
        return false;
    // Positions from InStr count from 1. For "NO" in "NOTE#DIV#NO" the first find is 1, but "T"
    // follows it, so the search resumes at 2. It then finds 10, which has "#" before it and the
    // end of the list after it.
    for (qsizetype found = InStr(list, tag); found > 0; found = InStr(list, tag, found + 1)) {
        const qsizetype at = found - 1;
        const qsizetype end = at + tag.size();
        if ((at == 0 || list[at - 1] == u'#') && (end == list.size() || list[end] == u'#'))
            return true;
    }
    return false;
}

bool inValueList(QStringView list, QStringView value) {
    return value != u"#" && inList(list, value);
}

int countBadTagCharacters(QStringView tag) {
    const auto allowed = [](char16_t c) {
        return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') ||
               c == u'_';
    };
    int bad = 0;
    for (qsizetype i = 0; i < tag.size(); ++i) {
        const QChar c = tag[i];
        if (c.isHighSurrogate() && i + 1 < tag.size() && tag[i + 1].isLowSurrogate())
            ++i;
        else if (allowed(c.unicode()))
            continue;
        ++bad;
    }
    return bad;
}

bool isNumberForm(QStringView token) {
    if (token.isEmpty() || !isDigit(token[0]))
        return false;
    qsizetype i = 1;
    // After a leading 0 no further digit is taken, so "01" fails at the test for "." below while
    // "0.5" passes.
    if (token[0] != u'0')
        while (i < token.size() && isDigit(token[i]))
            ++i;
    if (i == token.size())
        return true;
    if (token[i] != u'.' || i + 1 == token.size())
        return false;
    for (qsizetype j = i + 1; j < token.size(); ++j)
        if (!isDigit(token[j]))
            return false;
    // Only a fraction reaches this line, so "1.5" passes while "1.50" and "1.0" fail; "10" was
    // accepted earlier.
    return token.back() != u'0';
}

qsizetype pointerFault(QStringView pointer) {
    const bool opens = pointer.startsWith(u'@');
    const bool closes = pointer.endsWith(u'@');
    if (!opens && !closes)
        return entry::kReferenceNotEnclosed;
    if (!opens)
        return entry::kReferenceWithoutOpeningAt;
    if (!closes)
        return entry::kReferenceWithoutClosingAt;
    return 0;
}

QString tagText(QStringView tag) {
    static const QString cont = QStringLiteral("CONT");
    static const QString conc = QStringLiteral("CONC");
    // Returning the static text shares its data instead of allocating. The comparison respects
    // case, so "cont" gets a text of its own and keeps its spelling.
    if (tag == cont)
        return cont;
    if (tag == conc)
        return conc;
    return tag.toString();
}

} // namespace kvr
