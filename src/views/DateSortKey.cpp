/*
 * Turns a free-form date text into a text key that sorts by year, month and day. Sortierwert calls
 * the test probe and then sortKey, which reduces the text step by step to digits, dots and dashes
 * and then tries date shapes, the most exact first. The steps build on each other, so their order
 * counts: month names become dotted numbers before letters are dropped, and placeholders become
 * zeros before the year is read. Sortierwert reports a failure and returns an empty text, but
 * passes a resource shortage on to its caller.
 */
#include "views/DateSortKey.h"

#include "core/ErrorReport.h"
#include "core/ResourceShortage.h"
#include "core/TestProbe.h"
#include "core/TextHelpers.h"

#include <QRegularExpression>

#include <array>
#include <cmath>
#include <exception>
#include <initializer_list>
#include <new>
#include <utility>

namespace kvr {

namespace {

// As text it sorts before a key that has a year.
const QString kNoDate = QStringLiteral("00000000");

TestProbe<std::function<void(const QString&)>>& dateKeyProbe() {
    static TestProbe<std::function<void(const QString&)>> probe;
    return probe;
}

/// The match of pattern in text. The patterns here never reach the engine's limits of steps: a
/// match it could not make is one it had no memory for.
QRegularExpressionMatch matchIn(const QRegularExpression& pattern, const QString& text) {
    QRegularExpressionMatch match = pattern.match(text);
    // An invalid match also answers false to hasMatch, so without this throw a date would quietly
    // take the wrong branch in sortKey.
    if (!match.isValid())
        throw std::bad_alloc();
    return match;
}

// The arrays behind the lists live as long as the table only because its rows are initialised in
// place; a row filled by assignment from a temporary list would be left dangling.
struct MonthRow {
    std::initializer_list<const char16_t*> texts;
    const char16_t* replacement;
};

// Each replacement brings its own dots, so a month name set between blanks still separates day and
// year: "12 Mar 1850" becomes "12 .03. 1850".
const std::array<MonthRow, 12> kMonths{{
    {{u"January", u"Januar", u"Jan.", u"Jan"}, u".01."},
    {{u"February", u"Februar", u"Febr.", u"Febr", u"Feb.", u"Feb"}, u".02."},
    {{u"March", u"Mar.", u"Mar", u"März", u"Mär"}, u".03."},
    {{u"April", u"Apr.", u"Apr"}, u".04."},
    {{u"May", u"Mai"}, u".05."},
    {{u"Juni", u"June", u"Jun.", u"Jun"}, u".06."},
    {{u"Juli", u"Jul.", u"Jul", u"July"}, u".07."},
    {{u"August", u"Aug.", u"Aug"}, u".08."},
    {{u"September", u"Sept.", u"Sep.", u"Sep"}, u".09."},
    {{u"Oktober", u"October", u"Okt.", u"Okt", u"Oct.", u"Oct"}, u".10."},
    {{u"November", u"Nov.", u"Nov"}, u".11."},
    {{u"Dezember", u"December", u"Dez.", u"Dez", u"Dec.", u"Dec"}, u".12."},
}};

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

/// The ASCII letters of text, one bit each, small and capital alike.
quint32 asciiLetters(QStringView text) {
    quint32 letters = 0;
    for (const QChar c : text) {
        const char16_t lower = c.unicode() | 0x20;
        if (c.unicode() < 128 && lower >= u'a' && lower <= u'z')
            letters |= quint32(1) << (lower - u'a');
    }
    return letters;
}

/// ASCII form of the text: letters decomposed and their marks dropped, any other character
/// outside ASCII (one per code point) becomes "?".
QString toAscii(const QString& text) {
    // Decomposition splits "ä" into "a" and a mark, and the mark is dropped below, so "März" goes
    // on as "Marz".
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString ascii;
    ascii.reserve(decomposed.size());
    for (qsizetype i = 0; i < decomposed.size(); ++i) {
        const QChar c = decomposed[i];
        if (c.unicode() < 128) {
            ascii += c;
        } else if (c.isHighSurrogate() && i + 1 < decomposed.size() &&
                   decomposed[i + 1].isLowSurrogate()) {
            ascii += u'?';
            ++i;
        } else if (!c.isMark()) {
            ascii += u'?';
        }
    }
    return ascii;
}

/// The last two characters of prefix + text (all of it when shorter).
QString lastTwo(const QString& prefix, const QString& text) {
    return (prefix + text).right(2);
}

/// Decimal text of n with at least width digits.
QString padded(qint64 n, int width) {
    // The sign stands before the zeros and does not count towards width: -5 at width 4 gives
    // "-0005".
    if (n < 0)
        return QLatin1Char('-') + QString::number(n).mid(1).rightJustified(width, u'0');
    return QString::number(n).rightJustified(width, u'0');
}

/// Decimal text of a value: integers without a fraction.
QString decimalText(double value) {
    // The bound lies just under the largest qint64, about 9.22e18, so the cast cannot overflow.
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 9.2e18)
        return Str(qint64(value));
    return QString::number(value, 'g', 15);
}

QStringView withoutLeadingDigits(QStringView text) {
    qsizetype i = 0;
    while (i < text.size() && isDigit(text[i]))
        ++i;
    return text.mid(i);
}

/// The final run of digits of text (possibly empty).
QStringView finalDigits(QStringView text) {
    qsizetype i = text.size();
    while (i > 0 && isDigit(text[i - 1]))
        --i;
    return text.mid(i);
}

// A dash is not among the kept characters, so an open range such as "1850-" ends as "1850", while
// a final dot stays.
QString withoutTrailingNonNumber(QStringView text) {
    static const QString kept = QStringLiteral("1234567890./");
    qsizetype end = text.size();
    while (end > 0 && !kept.contains(text[end - 1]))
        --end;
    return text.left(end).toString();
}

/// The last field of text split at ".".
QStringView lastDotField(QStringView text) {
    const qsizetype dot = text.lastIndexOf(u'.');
    return dot < 0 ? text : text.mid(dot + 1);
}

// Going through the number leaves only digits, and a sign if negative, in the key; the padding
// restores leading zeros, so "01850000" becomes 1850000 and then "01850000" again.
QString normalised(const QString& key) {
    return padded(ValInt(key), 8);
}

QString sortKey(const QString& dateText) {
    static const QRegularExpression eightDigits(
        QStringLiteral("([0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9])"));
    static const QRegularExpression trailingQuestionMarks(QStringLiteral(" \\?+$"));
    static const QRegularExpression fullDate(
        QStringLiteral("([0-9][0-9]|[0-9])\\.([0-9][0-9]|[0-9])\\.[0-9][0-9][0-9][0-9]"));
    static const QRegularExpression threeDigitYear(
        QStringLiteral("([0-9][0-9]|[0-9])\\.([0-9][0-9]|[0-9])\\.[0-9][0-9][0-9].*"));
    static const QRegularExpression dayAndMonth(
        QStringLiteral("([0-9][0-9]|[0-9])\\.([0-9][0-9]|[0-9])\\..*"));
    static const QRegularExpression yearRange(QStringLiteral(
        "([0-9][0-9][0-9])(/|-)([0-9][0-9][0-9][0-9]|[0-9][0-9][0-9]|[0-9][0-9]|[0-9])"));

    if (dateText.isEmpty())
        return kNoDate;
    QString text = toAscii(dateText);

    for (const QStringView conjunction : {u"und", u"and"}) {
        const qsizetype at = InStr(text, conjunction);
        // InStr counts from 1, hence the 1 taken off; of "1850 und 1851" only "1850" is left.
        if (at > 0)
            text = Trim(QStringView(text).left(at - 1));
    }

    // Eight digits in a row are read as day, month and year: "12031850" becomes "12.03.1850".
    if (text.size() == 8 && matchIn(eightDigits, text).hasMatch())
        text = text.mid(0, 2) + u'.' + text.mid(2, 2) + u'.' + text.mid(4, 4);

    // A name is looked for only where the text holds each of its letters; the replacements hold
    // none, so the letters of the text before them cover the text after them.
    const quint32 letters = asciiLetters(text);
    for (const MonthRow& month : kMonths)
        for (const char16_t* name : month.texts)
            if ((asciiLetters(name) & ~letters) == 0)
                text = Replace(text, QStringView(name), QStringView(month.replacement));
    // A dot typed before or after a month name meets the replacement's own dot. "12. März 1850"
    // stands here as "12. .03.z 1850" and becomes "12.03.z 1850"; with both dots left in, the date
    // patterns below would not match.
    text = Replace(text, u"..", u".");
    text = Replace(text, u". .", u".");

    // This must come before question marks turn into zeros: "185 ?" is the year 185 and would
    // otherwise end up as 1850.
    const QRegularExpressionMatch questionMarks = matchIn(trailingQuestionMarks, text);
    if (questionMarks.hasMatch())
        text.remove(questionMarks.capturedStart(), questionMarks.capturedLength());

    // An unknown digit counts as zero, so "18xx" sorts as 1800. This also covers the "?" that
    // toAscii puts in for other characters.
    for (QChar& c : text)
        if (c == u'_' || c == u'x' || c == u'X' || c == u'?')
            c = u'0';

    // This value serves the year-first form just below, and it stays the year when at most three
    // characters are left at the end, as with "850", whose key is "08500000".
    qint64 year = ValInt(text);

    {
        // A year-first date is turned round to the dotted form: "1850-03-12" becomes "12.03.1850".
        // With only one dash the text stays as it is.
        QStringView rest = withoutLeadingDigits(text);
        if (rest.startsWith(u'-')) {
            rest = rest.mid(1);
            const qint64 month = ValInt(rest);
            rest = withoutLeadingDigits(rest);
            if (rest.startsWith(u'-')) {
                const QString day = rest.mid(1).toString();
                text = lastTwo(QStringLiteral("00"), day) + u'.' +
                       lastTwo(QStringLiteral("00"), Str(month)) + u'.' + Str(year);
            }
        }
    }

    // Of a period the part after "TO" counts, so "FROM 1850 TO 1860" is sorted under 1860.
    if (InStr(text, u"TO") > 0)
        text = NthField(text, u"TO", 2);

    {
        QString filtered;
        filtered.reserve(text.size());
        for (const QChar c : std::as_const(text))
            if (isDigit(c) || c == u'.' || c == u'/' || c == u'-')
                filtered += c;
        text = filtered;
    }

    {
        // The last run of digits is trimmed to a plausible year. "1850?" has become "18500" and is
        // cut to "1850"; "350?" has become "3500" and is cut to "350", since a four-digit year may
        // start with 2 at most. The views point into text, so the result is put together before
        // text is overwritten.
        const QStringView run = finalDigits(text);
        const QStringView before = QStringView(text).left(text.size() - run.size());
        QStringView kept = run;
        if (run.size() > 4 && run.back() == u'0')
            kept = run.left(4);
        else if (run.size() == 4 && run.front() > u'2')
            kept = run.left(3);
        QString joined = before.toString() + kept.toString();
        text = joined.replace(u'/', u'.');
    }

    if (const QRegularExpressionMatch match = matchIn(fullDate, text); match.hasMatch()) {
        const QString date = match.captured(0);
        QString yearText = NthField(date, u".", 3);
        // Something longer than a four-digit year after the last dot puts the date at the end of
        // the order: "12.03.18505" gets the key "99990312".
        if (lastDotField(text).size() > 4)
            yearText = QStringLiteral("9999");
        return normalised(padded(ValInt(yearText), 4) +
                          lastTwo(QStringLiteral("0"), NthField(date, u".", 2)) +
                          lastTwo(QStringLiteral("0"), NthField(date, u".", 1)));
    }
    // The pattern also fits a four-digit year, so it may only be tried after fullDate. "1.2.185"
    // gives "01850201".
    if (const QRegularExpressionMatch match = matchIn(threeDigitYear, text); match.hasMatch()) {
        const QString date = match.captured(0);
        return normalised(padded(ValInt(NthField(date, u".", 3)), 4) +
                          lastTwo(QStringLiteral("0"), NthField(date, u".", 2)) +
                          lastTwo(QStringLiteral("0"), NthField(date, u".", 1)));
    }
    // Any date the two patterns above accept would match here as well, so this test has to follow
    // them. What is left has no year of three or more digits, such as "12.3.50".
    if (matchIn(dayAndMonth, text).hasMatch())
        return kNoDate;

    qsizetype first = 0;
    while (first < text.size() && !isDigit(text[first]))
        ++first;
    const QString number = withoutTrailingNonNumber(QStringView(text).mid(first));

    if (number.size() > 3) {
        QString copy = number;
        // Of a range the first year counts: in "1850-1860" the match is "850-1860", which shrinks
        // to "850" and leaves "1850".
        if (const QRegularExpressionMatch range = matchIn(yearRange, copy); range.hasMatch())
            copy.replace(range.capturedStart(), range.capturedLength(), range.captured(1));
        copy = withoutTrailingNonNumber(copy);
        year = ValInt(finalDigits(copy));
    }

    QString key;
    const qsizetype length = number.size();
    // From here the length of number picks the reading; ten characters are read by position, with
    // the day at 0 and the month at 3.
    if (length == 10) {
        key = padded(year, 4) + lastTwo(QStringLiteral("0"), decimalText(Val(number.mid(3, 2)))) +
              lastTwo(QStringLiteral("0"), decimalText(Val(number.mid(0, 2))));
    } else if (length == 4) {
        key = padded(year, 4) + QStringLiteral("0000");
    } else if (length >= 5 && length <= 9) {
        const QString dotted = Replace(number, u"..", u".");
        if (CountFields(dotted, u".") == 3)
            key = padded(year, 4) + lastTwo(QStringLiteral("0"), NthField(dotted, u".", 2)) +
                  lastTwo(QStringLiteral("0"), NthField(dotted, u".", 1));
        else
            key = padded(year, 4) + lastTwo(QStringLiteral("0"), Str(ValInt(dotted))) +
                  QStringLiteral("00");
    } else {
        // A long remainder is dated by its last four characters, so "03.1850-04.1860" gives
        // "18600000".
        if (length >= 11)
            year = ValInt(QStringView(number).right(4));
        key = year > 0 ? padded(year, 4) + QStringLiteral("0000") : kNoDate;
    }
    return normalised(key);
}

} // namespace

void setDateKeyProbe(std::function<void(const QString& dateText)> probe) {
    dateKeyProbe().set(std::move(probe));
}

} // namespace kvr

namespace VariablenUndMethoden {

QString Sortierwert(const QString& dateText) {
    try {
        kvr::dateKeyProbe()(dateText);
        return kvr::sortKey(dateText);
    } catch (...) {
        // Short of memory the key is not known: the job that asked for it fails whole.
        if (kvr::isResourceShortage(std::current_exception()))
            throw;
        kvr::reportCurrentException(QStringLiteral("VariablenUndMethoden/Sortierwert"));
        return QString();
    }
}

} // namespace VariablenUndMethoden
