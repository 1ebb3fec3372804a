/*
 * Decides whether a free-form date lies after a given year. The value is trimmed, B.C. dates are
 * turned away, a time of day at the end is cut off, and the year is then read either from the
 * front (ISO) or from the last run of digits. The time has to go first, or its last digits would
 * be taken for the year.
 */
#include "tools/DateYear.h"

#include "core/TextHelpers.h"

#include <algorithm>

namespace kvr {

namespace {

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

bool isTimeChar(QChar c) {
    return isDigit(c) || c == u':' || c == u'.';
}

/// The date without a time of day after it ("1:51:01 PM", "13:56").
QStringView withoutTime(QStringView date) {
    if (EndsWithNoCase(date, u"AM") || EndsWithNoCase(date, u"PM")) {
        const QStringView rest = RTrimView(date.chopped(2));
        // The digit before AM or PM shows that the two letters belong to a time and not to a word.
        if (!rest.isEmpty() && isDigit(rest.back()))
            date = rest;
    }
    const qsizetype blank = date.lastIndexOf(u' ');
    const QStringView last = date.sliced(blank + 1);
    if (blank > 0 && last.contains(u':') && std::all_of(last.begin(), last.end(), isTimeChar))
        return RTrimView(date.first(blank));
    return date;
}

/// Whether date begins in the ISO form, four digits of the year and a "-".
bool isIsoDate(QStringView date) {
    return date.size() > 5 && std::all_of(date.begin(), date.begin() + 4, isDigit) &&
           date.at(4) == u'-' && isDigit(date.at(5));
}

} // namespace

bool yearIsAfter(QStringView value, double limit) {
    const QStringView trimmed = TrimView(value);
    if (EndsWithNoCase(trimmed, u"B.C.") || EndsWithNoCase(trimmed, u"BC"))
        return false;
    const QStringView date = withoutTime(trimmed);
    if (isIsoDate(date))
        return double(ValInt(date.first(4))) > limit;
    qsizetype end = date.size();
    while (end > 0 && !isDigit(date.at(end - 1)))
        --end;
    if (end == 0)
        return false;
    qsizetype start = end - 1;
    // Takes four digits at most, so "12051980" gives 1980 and "3 MAR 87" gives 87.
    while (start > 0 && end - start < 4 && isDigit(date.at(start - 1)))
        --start;
    return double(ValInt(date.mid(start, end - start))) > limit;
}

} // namespace kvr
