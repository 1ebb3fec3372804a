#include "checks/GEDCOMStrukturen.h"

#include "core/TextHelpers.h"

namespace {

constexpr QStringView kKeywords = u"<#>#CHILD#INFANT#STILLBORN";

/// Whether the number in front of a unit has at most digits characters and a value from 0 to
/// below 10 to the power digits; it need not be written as a number.
bool looseNumber(QStringView number, int digits) {
    if (number.size() > digits)
        return false;
    const double value = kvr::Val(number);
    double limit = 1;
    for (int k = 0; k < digits; ++k)
        limit *= 10;
    return value >= 0 && value < limit;
}

/// The days of a two-part age: a number of at most digits characters, written with at most two
/// leading zeros before a number that is not zero, or as "000".
bool strictDays(QStringView number, int digits) {
    if (kvr::Val(number) < 0 || number.size() > digits)
        return false;
    qsizetype zeros = 0;
    while (zeros < number.size() && number[zeros] == u'0')
        ++zeros;
    qsizetype formStart = zeros;
    if (zeros > 0 && (zeros == number.size() || number[zeros] == u'.'))
        --formStart;
    if (formStart > 3 || !kvr::isNumberForm(number.mid(formStart)))
        return false;
    QStringView rest = number;
    for (int k = 0; k < 2 && rest.startsWith(u'0'); ++k)
        rest = rest.mid(1);
    return kvr::isNumberForm(rest);
}

/// Whether part ends with the unit letter (a lower-case y, m or d).
bool hasUnit(QStringView part, char16_t unit) {
    return !part.isEmpty() && part.back() == unit;
}

/// The number in front of the unit letter.
QStringView numberOf(QStringView part) {
    return part.left(part.size() - 1);
}

/// The text with the first occurrence of what removed (ignoring case).
QString removeFirst(const QString& text, QStringView what) {
    return kvr::Replace(text, what, u"");
}

} // namespace

bool GEDCOMStrukturen::CheckAgeAtEvent(const QString& value) try {
    for (QStringView letter : {QStringView(u"y"), QStringView(u"d"), QStringView(u"m")})
        if (value.count(letter, Qt::CaseInsensitive) > 1)
            return false;
    if (value.isEmpty() || kvr::inList(kKeywords, value))
        return true;
    const bool addendum = GEDCOM_L_Release > 0;
    if (addendum) {
        if (value.contains(u'<') && !value.contains(u"< "))
            return false;
        if (value.contains(u'>') && !value.contains(u"> "))
            return false;
    }
    QString rest = value;
    for (QStringView mark :
         {QStringView(u"< "), QStringView(u"<"), QStringView(u"> "), QStringView(u">")})
        rest = removeFirst(rest, mark);

    const QStringView r = rest;
    const QStringView first = kvr::NthFieldView(r, u" ", 1);
    const QStringView second = kvr::NthFieldView(r, u" ", 2);
    const QStringView third = kvr::NthFieldView(r, u" ", 3);
    switch (kvr::CountFields(r, u" ")) {
    case 1:
        if (hasUnit(first, u'y') || hasUnit(first, u'd'))
            return looseNumber(numberOf(first), 3);
        if (hasUnit(first, u'm'))
            return looseNumber(numberOf(first), 2);
        return false;
    case 2:
        if (hasUnit(second, u'd'))
            return strictDays(numberOf(second), addendum ? 4 : 3) &&
                   (hasUnit(first, u'm') || hasUnit(first, u'y')) &&
                   looseNumber(numberOf(first), 2);
        if (hasUnit(second, u'm'))
            return looseNumber(numberOf(second), 2) && hasUnit(first, u'y') &&
                   looseNumber(numberOf(first), 3);
        return false;
    case 3:
        return hasUnit(first, u'y') && hasUnit(second, u'm') && hasUnit(third, u'd') &&
               looseNumber(numberOf(first), 3) && looseNumber(numberOf(second), 2) &&
               looseNumber(numberOf(third), 3);
    default:
        return false;
    }
} catch (...) {
    reportFailure(QStringLiteral("GEDCOMStrukturen/CheckAgeAtEvent"));
    return false;
}
