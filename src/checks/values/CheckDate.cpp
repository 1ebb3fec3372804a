/*
 * Decides whether a date text is valid in a named calendar. The calendar picks a set of rules
 * (month list, highest day, dual years or not), and one shared routine applies them to the
 * blank-separated fields of the date. The number of fields decides whether it is read as day,
 * month and year, as month and year, or as a year alone.
 */
#include "checks/GEDCOMStrukturen.h"

#include "core/TextHelpers.h"

namespace {

struct CalendarRules {
    QStringView months;
    // One limit for the whole calendar; the length of the single month is not looked at.
    double highestDay;
    bool dualYears;
};

constexpr QStringView kGregorianMonths =
    u"JAN | FEB | MAR | APR | MAY | JUN | JUL | AUG | SEP | OCT | NOV | DEC ";
constexpr QStringView kHebrewMonths =
    u" TSH | CSH | KSL | TVT | SHV | ADR | ADS | NSN | IYR | SVN | TMZ | AAV | ELL";
constexpr QStringView kFrenchMonths =
    u"VEND | BRUM | FRIM | NIVO | PLUV | VENT | GERM | FLOR | PRAI | MESS | THER | FRUC | COMP";
constexpr QStringView kDualYearMonths = u"JAN | FEB | MAR |";
constexpr QStringView kEra = u"B.C.";
constexpr double kLastDualYear = 1751;

/// Field n of text split at single blanks, without its leading zeros.
QStringView token(QStringView text, qsizetype n) {
    QStringView field = kvr::NthFieldView(text, u" ", n);
    // 007 becomes 7, and a field of zeros alone becomes empty.
    while (field.startsWith(u'0'))
        field = field.mid(1);
    return field;
}

/// A dual year such as 1750/51; month is empty when the year stands alone.
bool isDualYear(QStringView month, bool withMonth, QStringView year) {
    if (withMonth && !kvr::inList(kDualYearMonths, month))
        return false;
    // The part after the slash must have exactly two characters: 1750/51 passes this test, 1750/1
    // and 1750/1751 do not.
    if (kvr::NthFieldView(year, u"/", 2).size() != 2)
        return false;
    // The year before the slash decides: 1751/52 still passes, 1752/53 does not.
    return kvr::Val(kvr::NthFieldView(year, u"/", 1)) <= kLastDualYear;
}

bool isYear(QStringView year) {
    return kvr::Val(year) >= 1 && kvr::isNumberForm(year);
}

bool checkCalendarDate(QStringView date, const CalendarRules& rules) {
    const QStringView t = kvr::TrimView(date);
    const QStringView a = token(t, 1);
    const QStringView b = token(t, 2);
    const QStringView c = token(t, 3);
    switch (kvr::CountFields(t, u" ")) {
    case 3: {
        const double day = kvr::Val(a);
        if (day < 1 || day > rules.highestDay || !kvr::isNumberForm(a))
            return false;
        if (!kvr::inList(rules.months, b))
            return false;
        if (rules.dualYears && c.contains(u'/'))
            return isDualYear(b, true, c);
        return isYear(c);
    }
    case 2:
        if (!kvr::inList(rules.months, a))
            return false;
        if (rules.dualYears && b.contains(u'/'))
            return isDualYear(a, true, b);
        return isYear(b);
    case 1: {
        // The era is taken off only where the year stands alone, so 44B.C. is tested as 44.
        const QString y = kvr::Replace(a.toString(), kEra, u"");
        if (kvr::Val(y) < 1)
            return false;
        // Looks at a because y has already lost the era: a dual year with an era is refused.
        if (rules.dualYears && y.contains(u'/'))
            return kvr::InStr(a, kEra) == 0 && isDualYear({}, false, y);
        return kvr::isNumberForm(y);
    }
    default:
        return false;
    }
}

} // namespace

// The Roman and unknown calendars accept whatever date comes with them, as there are no rules here
// to test it by; a calendar name not listed is refused.
bool GEDCOMStrukturen::CheckDate(const QString& date, const QString& calendar) try {
    using kvr::EqualsNoCase;
    if (EqualsNoCase(calendar, u"#DGREGORIAN"))
        return checkCalendarDate(date, {kGregorianMonths, 31, true});
    if (EqualsNoCase(calendar, u"#DJULIAN"))
        return checkCalendarDate(date, {kGregorianMonths, 31, false});
    if (EqualsNoCase(calendar, u"#DHEBREW"))
        return checkCalendarDate(date, {kHebrewMonths, 30, false});
    if (EqualsNoCase(calendar, u"#DFRENCH"))
        return checkCalendarDate(date, {kFrenchMonths, 31, false});
    return EqualsNoCase(calendar, u"#DROMAN") || EqualsNoCase(calendar, u"#DUNKNOWN");
} catch (...) {
    reportFailure(QStringLiteral("GEDCOMStrukturen/CheckDate"));
    return false;
}
