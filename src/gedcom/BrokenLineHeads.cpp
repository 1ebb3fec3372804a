#include "gedcom/BrokenLineHeads.h"

#include "core/TextHelpers.h"

namespace kvr {

namespace {

/// The digit a character of a level field stands for: a decimal digit of any script, or a letter
/// that a digit is mistyped as; -1 for any other.
int digitLookAlike(QChar c) {
    switch (c.unicode()) {
    case u'O':
    case u'o':
        return 0;
    case u'l':
    case u'I':
    case u'|':
        return 1;
    default:
        return c.digitValue();
    }
}

/// Whether field is a tag as GEDCOM lines write them: capitals, digits and "_", beginning with
/// a capital or "_", at most 31 characters.
bool isTagForm(QStringView field) {
    if (field.isEmpty() || field.size() > 31 || (field[0] >= u'0' && field[0] <= u'9'))
        return false;
    for (const QChar c : field) {
        const bool capital = c >= u'A' && c <= u'Z';
        if (!capital && c != u'_' && (c < u'0' || c > u'9'))
            return false;
    }
    return true;
}

/// Whether field is a pointer: "@", at least one character other than "@", "@".
bool isPointerForm(QStringView field) {
    return field.size() >= 3 && field.front() == u'@' && field.back() == u'@' &&
           !field.sliced(1, field.size() - 2).contains(u'@');
}

} // namespace

std::optional<qint64> brokenLineLevel(QStringView line) {
    if (isGedcomLine(line))
        return std::nullopt;
    const qsizetype blank = line.indexOf(u' ');
    if (blank <= 0)
        return std::nullopt;
    QStringView level = line.first(blank);
    if (level.size() > 1 && level.front() == u'-')
        level = level.sliced(1);
    if (level.size() > 1 && detail::endsNumberAsText(level.back()))
        level = level.chopped(1);
    if (level.size() > 2)
        return std::nullopt;
    qint64 value = 0;
    for (const QChar c : level) {
        const int digit = digitLookAlike(c);
        if (digit < 0)
            return std::nullopt;
        value = value * 10 + digit;
    }
    const QStringView tag = lineTag(line);
    if (value == 0 ? !isPointerForm(tag) : !isTagForm(tag) && !isPointerForm(tag))
        return std::nullopt;
    return value;
}

bool BrokenLineHeads::passesOverNear(QStringView line, LevelReading level, QStringView tag) {
    const bool afterBrokenLine = justSet_;
    justSet_ = false;
    if (!level.isNumber) {
        const std::optional<qint64> stands = brokenLineLevel(line);
        if (stands && (!head_ || *stands < *head_)) {
            head_ = stands;
            justSet_ = true;
        }
        return true;
    }
    if (head_ && level.level > *head_) {
        if (!afterBrokenLine)
            return true;
        if (tag.isNull())
            tag = lineTag(line);
        if (!EqualsNoCase(tag, u"CONT") && !EqualsNoCase(tag, u"CONC"))
            return true;
    }
    head_.reset();
    return false;
}

} // namespace kvr
