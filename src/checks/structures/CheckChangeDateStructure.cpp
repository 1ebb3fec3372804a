/*
 * Checks a change date structure and the exact dates and times in it. The walk expects one DATE
 * with at most one TIME below it; NOTE goes to its own check and other tags to the fallback.
 * CheckDateExact and CheckTimeValue only judge a value, so the walk adds the message for a bad
 * one. A missing DATE is reported once the walk is complete.
 */
#include "checks/GEDCOMStrukturen.h"

#include "checks/AtMostOnce.h"
#include "core/TextEntries.h"
#include "core/TextHelpers.h"

qint64 GEDCOMStrukturen::CheckChangeDateStructure(qint64 level, qint64 index,
                                                  const QString& context) try {
    if (!isLine(index))
        return index;
    kvr::AtMostOnce dates;
    // Shared by the DATE lines of the structure: with two DATE lines and a TIME below each, the
    // second TIME is reported as repeated too.
    kvr::AtMostOnce times;
    const auto end =
        walkChildren(level, index, context, [&](qint64 next, QStringView tag) -> qint64 {
            if (kvr::EqualsNoCase(tag, u"DATE")) {
                if (!CheckDateExact(restAt(next).toString()))
                    addRepairable(context, next, kvr::entry::kChangeDateInvalid,
                                  kvr::Repair::DateExact);
                if (dates.repeats())
                    addMessage(context, kError, next, kvr::entry::kChangeDateRepeated);
                const auto timed =
                    walkChildren(level + 1, next, context, [&](qint64 below, QStringView sub) {
                        if (!kvr::EqualsNoCase(sub, u"TIME"))
                            return CheckForIndividualTag(level + 2, below, context);
                        const bool valid = CheckTimeValue(restAt(below).toString());
                        if (times.repeats())
                            addMessage(context, kError, below, kvr::entry::kChangeTimeRepeated);
                        if (!valid)
                            addMessage(context, kError, below, kvr::entry::kChangeTimeInvalid);
                        return below;
                    });
                return timed ? *timed : kWalkFailed;
            }
            if (kvr::EqualsNoCase(tag, u"NOTE"))
                return CheckNoteStructure(level + 1, next, context);
            return CheckForIndividualTag(level + 1, next, context);
        });
    if (!end)
        return 0;
    if (dates.count() == 0)
        addMessage(context, kError, index, kvr::entry::kChangeDateMissing);
    return *end;
} catch (...) {
    reportFailure(QStringLiteral("GEDCOMStrukturen/CheckChangeDateStructure"));
    return 0;
}

bool GEDCOMStrukturen::CheckDateExact(const QString& value) try {
    // A DATE line without a value is thus not reported as invalid, and it still counts as the DATE
    // of the structure.
    if (value.isEmpty())
        return true;
    static const QString months = QStringLiteral("JAN#FEB#MAR#APR#MAY#JUN#JUL#AUG#SEP#OCT#NOV#DEC");
    // For 12 MAR 1999 the month field is MAR, the day 12 lies in 1 to 31 and the year 1999 is not
    // below 1900, so the value passes; a year of 1899 fails.
    if (!kvr::inList(months, kvr::NthFieldView(value, u" ", 2)))
        return false;
    const double day = kvr::Val(kvr::NthFieldView(value, u" ", 1));
    if (day < 1 || day > 31)
        return false;
    return kvr::Val(kvr::NthFieldView(value, u" ", 3)) >= 1900;
} catch (...) {
    reportFailure(QStringLiteral("GEDCOMStrukturen/CheckDateExact"));
    return false;
}

namespace {

bool isZeroSpelling(QStringView part, int maxZeros) {
    if (part.isEmpty() || part.size() > maxZeros)
        return false;
    for (QChar c : part)
        if (c != u'0')
            return false;
    return true;
}

/// "0" and "00" (up to maxZeros zeros), or a value above 0 and at most highest.
bool isTimePart(QStringView part, double highest, int maxZeros = 2) {
    // Zero passes by its spelling alone, because the comparison below demands a value above 0: 00
    // is accepted, while 000 is too long for maxZeros 2 and then fails as the value 0.
    if (isZeroSpelling(part, maxZeros))
        return true;
    const double value = kvr::Val(part);
    return value > 0 && value <= highest;
}

} // namespace

bool GEDCOMStrukturen::CheckTimeValue(const QString& value) try {
    const qsizetype fields = kvr::CountFields(value, u":");
    if (fields != 2 && fields != 3)
        return false;
    if (!isTimePart(kvr::NthFieldView(value, u":", 1), 23))
        return false;
    if (!isTimePart(kvr::NthFieldView(value, u":", 2), 59))
        return false;
    // 12:30 has no third field and is accepted here; in 12:30:05.25 the seconds field is 05.25,
    // split below into 05 and 25.
    const QStringView seconds = kvr::NthFieldView(value, u":", 3);
    if (seconds.isEmpty())
        return true;
    if (!isTimePart(kvr::NthFieldView(seconds, u".", 1), 59))
        return false;
    const QStringView fraction = kvr::NthFieldView(seconds, u".", 2);
    return fraction.isEmpty() || isTimePart(fraction, 999, 3);
} catch (...) {
    reportFailure(QStringLiteral("GEDCOMStrukturen/CheckTimeValue"));
    return false;
}
