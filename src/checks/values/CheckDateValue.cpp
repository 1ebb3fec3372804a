/*
 * Checks a GEDCOM date value by trying its forms: plain date, period, range, approximation, or
 * interpreted date with a phrase. Each form strips its keywords and passes what is left to the
 * one-argument CheckDate, which takes out a calendar escape and hands the bare date on with the
 * calendar's name. An exception in one of these checks is reported and makes that check fail.
 */
#include "checks/GEDCOMStrukturen.h"

#include "core/TextHelpers.h"

#include <array>

using kvr::NthFieldView;
using kvr::StartsWithNoCase;
using kvr::Trim;
using kvr::TrimView;

namespace {

struct CalendarEscape {
    QStringView escape;
    QStringView calendar;
};

constexpr std::array<CalendarEscape, 6> kEscapes{{
    {u"@#DGREGORIAN@", u"#DGREGORIAN"},
    {u"@#DJULIAN@", u"#DJULIAN"},
    {u"@#DHEBREW@", u"#DHEBREW"},
    {u"@#DFRENCH R@", u"#DFRENCH"},
    {u"@#DROMAN@", u"#DROMAN"},
    {u"@#DUNKNOWN@", u"#DUNKNOWN"},
}};

/// Field 2 of text split at keyword, trimmed.
QString afterKeyword(QStringView text, QStringView keyword) {
    return Trim(NthFieldView(text, keyword, 2));
}

} // namespace

bool GEDCOMStrukturen::CheckDateValue(const QString& value) try {
    if (value.isEmpty())
        return true;
    const QStringView trimmed = TrimView(value);
    if (StartsWithNoCase(trimmed, u"INT"))
        return CheckDateINT(value);
    // A phrase in parentheses is free text, so its content is not checked.
    if (trimmed.startsWith(u'('))
        return true;
    // The forms are tried in turn until one accepts. FROM 1900 fails as a plain date, since FROM
    // is no month, and is then accepted as a period.
    return CheckDate(value) || CheckDatePeriod(value) || CheckDateRange(value) ||
           CheckDateAproximated(value);
} catch (...) {
    reportFailure(QStringLiteral("GEDCOMStrukturen/CheckDateValue"));
    return false;
}

// The escape may stand anywhere in the text, and the first table entry found decides; without one
// the date counts as Gregorian. @#DFRENCH R@ 3 VEND 5 is checked as 3 VEND 5 under #DFRENCH.
bool GEDCOMStrukturen::CheckDate(const QString& date) try {
    for (const CalendarEscape& escape : kEscapes)
        if (kvr::InStr(date, escape.escape) > 0)
            return CheckDate(Trim(kvr::Replace(date, escape.escape, u"")),
                             escape.calendar.toString());
    return CheckDate(Trim(date), QStringLiteral("#DGREGORIAN"));
} catch (...) {
    reportFailure(QStringLiteral("GEDCOMStrukturen/CheckDate"));
    return false;
}

bool GEDCOMStrukturen::CheckDatePeriod(const QString& value) try {
    if (value.isEmpty())
        return true;
    const QStringView b = TrimView(value);
    // Serves both forms that have an end: 1910 in TO 1910 and in FROM 1900 TO 1910.
    const QString secondDate = afterKeyword(b, u"TO");
    if (StartsWithNoCase(b, u"TO"))
        return CheckDate(secondDate);
    if (!StartsWithNoCase(b, u"FROM"))
        return false;
    const QString rest = afterKeyword(b, u"FROM");
    // A period without an end: all that follows FROM must be one date.
    if (kvr::InStr(rest, u"TO") == 0)
        return CheckDate(rest);
    if (!CheckDate(Trim(NthFieldView(rest, u"TO", 1))))
        return false;
    return CheckDate(secondDate);
} catch (...) {
    reportFailure(QStringLiteral("GEDCOMStrukturen/CheckDatePeriod"));
    return false;
}

bool GEDCOMStrukturen::CheckDateRange(const QString& value) try {
    const QStringView b = TrimView(value);
    if (StartsWithNoCase(b, u"BEF"))
        return CheckDate(afterKeyword(b, u"BEF"));
    if (StartsWithNoCase(b, u"AFT"))
        return CheckDate(afterKeyword(b, u"AFT"));
    if (StartsWithNoCase(b, u"BET")) {
        // In BET 1900 AND 1910 the later part, 1910, is tested first and then 1900; the two are
        // not compared with each other.
        if (!CheckDate(afterKeyword(b, u"AND")))
            return false;
        return CheckDate(Trim(NthFieldView(TrimView(NthFieldView(b, u"BET", 2)), u"AND", 1)));
    }
    return false;
} catch (...) {
    reportFailure(QStringLiteral("GEDCOMStrukturen/CheckDateRange"));
    return false;
}

bool GEDCOMStrukturen::CheckDateAproximated(const QString& value) try {
    const QStringView b = TrimView(value);
    for (QStringView keyword : {QStringView(u"ABT"), QStringView(u"CAL"), QStringView(u"EST")})
        if (StartsWithNoCase(b, keyword))
            return CheckDate(afterKeyword(b, keyword));
    return false;
} catch (...) {
    reportFailure(QStringLiteral("GEDCOMStrukturen/CheckDateAproximated"));
    return false;
}

bool GEDCOMStrukturen::CheckDateINT(const QString& value) try {
    // For INT 1900 (about then) the phrase is cut out as about then and gets its parentheses back,
    // so that removing it from value leaves INT 1900, and removing the keyword leaves 1900.
    const QString t = Trim(kvr::Replace(value, u"INT", u""));
    QString phrase = NthFieldView(NthFieldView(t, u"(", 2), u")", 1).toString();
    if (!phrase.isEmpty())
        phrase = QLatin1Char('(') + phrase + QLatin1Char(')');
    const QString withoutPhrase = Trim(kvr::Replace(value, phrase, u""));
    return CheckDate(Trim(kvr::Replace(withoutPhrase, u"INT", u"")));
} catch (...) {
    reportFailure(QStringLiteral("GEDCOMStrukturen/CheckDateINT"));
    return false;
}
