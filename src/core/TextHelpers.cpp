#include "core/TextHelpers.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace kvr {

namespace {
// Case-insensitive comparison as Qt does it: two code units match when their case foldings are
// equal. When one side is ASCII the comparison runs here, unit by unit, without Qt's general
// folding loop; a non-ASCII unit of the other side can still fold to an ASCII letter (KELVIN
// SIGN to "k", LONG S to "s").

constexpr char16_t foldAscii(char16_t u) {
    return u >= u'A' && u <= u'Z' ? char16_t(u + 32) : u;
}

bool isAscii(QStringView s) {
    for (QChar c : s) {
        if (c.unicode() >= 0x80)
            return false;
    }
    return true;
}

/// Whether find is ASCII without letters: no other character folds to such a text, so a
/// case-sensitive search finds the same.
bool isCaseless(QStringView find) {
    for (QChar c : find) {
        const char16_t u = c.unicode();
        if (u >= 0x80 || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z'))
            return false;
    }
    return true;
}

/// Whether unit u matches the folded ASCII unit folded.
inline bool matchesFolded(char16_t u, char16_t folded) {
    return u < 0x80 ? foldAscii(u) == folded : QChar::toCaseFolded(u) == folded;
}

/// Whether s holds the ASCII text ascii at position at, ignoring case (in range).
bool matchesAsciiAt(QStringView s, qsizetype at, QStringView ascii) {
    for (qsizetype i = 0; i < ascii.size(); ++i) {
        if (!matchesFolded(s[at + i].unicode(), foldAscii(ascii[i].unicode())))
            return false;
    }
    return true;
}

/// Longest find that is sought by comparing at each position: its cost per position is bounded
/// by this length. Longer ones go through a scan that reads each unit of s once.
constexpr qsizetype kShortFind = 16;

/// The case folding of unit i of s as Qt's comparison ignoring case sees it: the low unit of a
/// surrogate pair folds with its code point (case pairs share their high unit).
char16_t foldedUnit(QStringView s, qsizetype i) {
    const char16_t u = s[i].unicode();
    if (u < 0x80)
        return foldAscii(u);
    if (QChar::isLowSurrogate(u) && i > 0 && s[i - 1].isHighSurrogate())
        return QChar::lowSurrogate(
            QChar::toCaseFolded(QChar::surrogateToUcs4(s[i - 1].unicode(), u)));
    return QChar::toCaseFolded(u);
}

/// Position of find (longer than kShortFind) in s at or after from, comparing case foldings.
/// A table of the borders of the pattern's prefixes says how far a partial match falls back on
/// a mismatch, so each unit of s is read once: linear in the sizes of s and find.
qsizetype indexOfFolded(QStringView s, QStringView find, qsizetype from) {
    // Qt compares the first unit of find with the unit at a position on its own, without the
    // unit before it. That matters only for a low surrogate, which must then stand as it is:
    // the pattern is the rest of find, and a match counts where that unit precedes it.
    const bool lowLead = find.front().isLowSurrogate();
    const QStringView pattern = lowLead ? find.sliced(1) : find;
    const qsizetype size = pattern.size();
    std::vector<char16_t> folded(size);
    for (qsizetype i = 0; i < size; ++i)
        folded[i] = foldedUnit(pattern, i);
    // border[i]: length of the longest proper prefix of folded[0..i] that also ends there.
    std::vector<qsizetype> border(size, 0);
    for (qsizetype i = 1, matched = 0; i < size; ++i) {
        while (matched > 0 && folded[i] != folded[matched])
            matched = border[matched - 1];
        if (folded[i] == folded[matched])
            ++matched;
        border[i] = matched;
    }
    qsizetype matched = 0;
    for (qsizetype at = lowLead ? from + 1 : from; at < s.size(); ++at) {
        const char16_t unit = foldedUnit(s, at);
        while (matched > 0 && unit != folded[matched])
            matched = border[matched - 1];
        if (unit != folded[matched] || ++matched < size)
            continue;
        const qsizetype start = at - size + 1;
        if (!lowLead)
            return start;
        if (s[start - 1] == find.front())
            return start - 1;
        matched = border[size - 1];
    }
    return -1;
}

/// Position of find in s at or after from (0 or more), ignoring case; -1 when absent.
qsizetype indexOfNoCase(QStringView s, QStringView find, qsizetype from) {
    if (find.size() > kShortFind)
        return indexOfFolded(s, find, from);
    if (isCaseless(find))
        return s.indexOf(find, from, Qt::CaseSensitive);
    if (!isAscii(find))
        return s.indexOf(find, from, Qt::CaseInsensitive);
    const char16_t first = foldAscii(find.front().unicode());
    for (qsizetype at = from; at + find.size() <= s.size(); ++at) {
        if (matchesFolded(s[at].unicode(), first) && matchesAsciiAt(s, at, find))
            return at;
    }
    return -1;
}
} // namespace

QStringView NthFieldView(QStringView s, QStringView sep, qsizetype n) {
    if (n < 1)
        return {};
    if (sep.isEmpty())
        return n == 1 ? s : QStringView();
    qsizetype start = 0;
    for (qsizetype field = 1; field < n; ++field) {
        const qsizetype hit = indexOfNoCase(s, sep, start);
        if (hit < 0)
            return {};
        start = hit + sep.size();
    }
    const qsizetype end = indexOfNoCase(s, sep, start);
    return end < 0 ? s.mid(start) : s.mid(start, end - start);
}

QString NthField(QStringView s, QStringView sep, qsizetype n) {
    return NthFieldView(s, sep, n).toString();
}

qsizetype CountFields(QStringView s, QStringView sep) {
    if (sep.isEmpty())
        return 1;
    qsizetype count = 1;
    qsizetype from = 0;
    while (true) {
        const qsizetype hit = indexOfNoCase(s, sep, from);
        if (hit < 0)
            return count;
        ++count;
        from = hit + sep.size();
    }
}

qsizetype InStr(QStringView s, QStringView find, qsizetype start) {
    if (start < 1)
        start = 1;
    if (find.isEmpty())
        return start;
    if (start > s.size())
        return 0;
    const qsizetype hit = indexOfNoCase(s, find, start - 1);
    return hit < 0 ? 0 : hit + 1;
}

QString Replace(const QString& s, QStringView find, QStringView with) {
    if (find.isEmpty())
        return s;
    const qsizetype hit = indexOfNoCase(s, find, 0);
    if (hit < 0)
        return s;
    QString out = s;
    out.replace(hit, find.size(), with.toString());
    return out;
}

QString ReplaceAll(const QString& s, QStringView find, QStringView with) {
    if (find.isEmpty())
        return s;
    QString out;
    qsizetype from = 0;
    while (true) {
        const qsizetype hit = indexOfNoCase(s, find, from);
        if (hit < 0)
            break;
        if (out.isNull())
            out.reserve(s.size());
        out.append(QStringView(s).mid(from, hit - from));
        out.append(with);
        from = hit + find.size();
    }
    if (out.isNull())
        return s;
    out.append(QStringView(s).mid(from));
    return out;
}

QStringView LTrimView(QStringView s) {
    qsizetype begin = 0;
    while (begin < s.size() && isTrimSpace(s[begin]))
        ++begin;
    return s.mid(begin);
}

QStringView RTrimView(QStringView s) {
    qsizetype end = s.size();
    while (end > 0 && isTrimSpace(s[end - 1]))
        --end;
    return s.left(end);
}

QStringView TrimView(QStringView s) {
    return RTrimView(LTrimView(s));
}
QString Trim(QStringView s) {
    return TrimView(s).toString();
}
QString RTrim(QStringView s) {
    return RTrimView(s).toString();
}

namespace {
struct NumberText {
    bool negative = false;
    QStringView integerDigits;
    QStringView fractionDigits;
    bool any = false;
};

NumberText scanNumber(QStringView s) {
    NumberText n;
    qsizetype i = 0;
    while (i < s.size() && (s[i] == u' ' || s[i] == u'\t'))
        ++i;
    if (i < s.size() && (s[i] == u'-' || s[i] == u'+')) {
        n.negative = s[i] == u'-';
        ++i;
    }
    const qsizetype intStart = i;
    while (i < s.size() && s[i] >= u'0' && s[i] <= u'9')
        ++i;
    n.integerDigits = s.mid(intStart, i - intStart);
    if (i < s.size() && s[i] == u'.') {
        const qsizetype fracStart = ++i;
        while (i < s.size() && s[i] >= u'0' && s[i] <= u'9')
            ++i;
        n.fractionDigits = s.mid(fracStart, i - fracStart);
    }
    n.any = !n.integerDigits.isEmpty() || !n.fractionDigits.isEmpty();
    return n;
}
} // namespace

double Val(QStringView s) {
    const NumberText n = scanNumber(s);
    if (!n.any)
        return 0.0;
    double value = 0.0;
    for (QChar c : n.integerDigits)
        value = value * 10.0 + (c.unicode() - u'0');
    double scale = 0.1;
    for (QChar c : n.fractionDigits) {
        value += (c.unicode() - u'0') * scale;
        scale /= 10.0;
    }
    value = std::min(value, std::numeric_limits<double>::max());
    return n.negative ? -value : value;
}

qint64 ValInt(QStringView s) {
    const NumberText n = scanNumber(s);
    qint64 value = 0;
    for (QChar c : n.integerDigits)
        if (!addDecimalDigit(value, c.unicode() - u'0', n.negative))
            return n.negative ? std::numeric_limits<qint64>::min()
                              : std::numeric_limits<qint64>::max();
    return value;
}

QString Str(qint64 n) {
    return QString::number(n);
}

QString EndOfLine() {
#ifdef Q_OS_WIN
    return QStringLiteral("\r\n");
#else
    return QStringLiteral("\n");
#endif
}

QString FillVars(const QString& text, const QString& var1, const QString& var2) {
    static const QString marker1 = QStringLiteral("<VAR1>");
    static const QString marker2 = QStringLiteral("<VAR2>");
    const qsizetype at1 = indexOfNoCase(text, marker1, 0);
    const qsizetype at2 = indexOfNoCase(text, marker2, 0);
    if (at1 < 0 && at2 < 0)
        return text;
    QString out;
    out.reserve(text.size() + var1.size() + var2.size());
    qsizetype from = 0;
    auto put = [&](qsizetype at, const QString& marker, const QString& value) {
        out.append(QStringView(text).mid(from, at - from));
        out.append(value);
        from = at + marker.size();
    };
    if (at1 >= 0 && (at2 < 0 || at1 < at2)) {
        put(at1, marker1, var1);
        if (at2 >= 0)
            put(at2, marker2, var2);
    } else {
        put(at2, marker2, var2);
        if (at1 >= 0)
            put(at1, marker1, var1);
    }
    out.append(QStringView(text).mid(from));
    return out;
}

bool StartsWithNoCase(QStringView s, QStringView prefix) {
    if (!isAscii(prefix))
        return s.startsWith(prefix, Qt::CaseInsensitive);
    return s.size() >= prefix.size() && matchesAsciiAt(s, 0, prefix);
}
bool EndsWithNoCase(QStringView s, QStringView suffix) {
    if (!isAscii(suffix))
        return s.endsWith(suffix, Qt::CaseInsensitive);
    return s.size() >= suffix.size() && matchesAsciiAt(s, s.size() - suffix.size(), suffix);
}
bool EqualsNoCase(QStringView a, QStringView b) {
    if (a.size() != b.size())
        return false;
    if (isAscii(b))
        return matchesAsciiAt(a, 0, b);
    if (isAscii(a))
        return matchesAsciiAt(b, 0, a);
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace kvr
