#include "checks/GEDCOMStrukturen.h"

#include "core/QuotedText.h"
#include "core/TextEntries.h"
#include "core/TextHelpers.h"

#include <algorithm>

using kvr::EqualsNoCase;

namespace {

/// The value behind a family event tag, as each group reads and tests it.
enum class ValueRule {
    /// "Y" or nothing in 5.5.1, nothing in 5.5.
    YIn551,
    /// "Y" or nothing in either grammar.
    MarriageY,
    /// The rest after the tag: nothing, or any text with a GEDCOM-L release (5.5.1 only).
    Residence,
    /// Not examined.
    Any,
};

struct EventGroup {
    QStringView tags;
    ValueRule rule;
};

constexpr EventGroup kGroups[] = {
    {u"ANUL|CENS|DIV|DIVF", ValueRule::YIn551},
    {u"ENGA|MARB|MARC", ValueRule::YIn551},
    {u"MARR", ValueRule::MarriageY},
    {u"MARL|MARS", ValueRule::YIn551},
    {u"RESI", ValueRule::Residence},
    {u"EVEN", ValueRule::Any},
};

/// The value as the Y test reads it: the text after the tag, without leading blanks.
QStringView yValue(QStringView rest) {
    while (!rest.isEmpty() && rest.front() == u' ')
        rest = rest.sliced(1);
    return rest;
}

} // namespace

qint64 GEDCOMStrukturen::CheckFamilyEventStructure(qint64 level, qint64 index,
                                                   const QString& context) try {
    if (!isLine(index))
        return index;
    if (!kvr::isChildLevel(levelAt(index), level))
        return index - 1;
    const QStringView tag = tagAt(index);
    for (const EventGroup& group : kGroups) {
        if (group.rule == ValueRule::Residence && !GEDCOM551)
            continue;
        if (!kvr::inList(group.tags, tag))
            continue;
        switch (group.rule) {
        case ValueRule::YIn551: {
            const QStringView value = yValue(restAt(index));
            if (GEDCOM551 && !value.isEmpty() && !EqualsNoCase(value, u"Y"))
                addMessage(context, kError, index, kvr::entry::kOnlyYAfterTag, kvr::tagText(tag));
            else if (!GEDCOM551 && !value.isEmpty())
                addMessage(context, kError, index, kvr::entry::kNoTextAfterTag, kvr::tagText(tag));
            break;
        }
        case ValueRule::MarriageY: {
            const QStringView value = yValue(restAt(index));
            if (!value.isEmpty() && !EqualsNoCase(value, u"Y"))
                addMessage(context, kError, index, kvr::entry::kOnlyYAfterTag, kvr::tagText(tag));
            break;
        }
        case ValueRule::Residence:
            if (GEDCOM_L_Release == 0 && !valueAt(index).isEmpty())
                addMessage(context, kError, index, kvr::entry::kNoTextAfterResi);
            break;
        case ValueRule::Any:
            break;
        }
        return CheckFamilyEventDetail(level + 1, index, context);
    }
    return CheckForIndividualTag(level + 1, index, context);
} catch (...) {
    reportFailure(QStringLiteral("GEDCOMStrukturen/CheckFamilyEventStructure"));
    return 0;
}

qint64 GEDCOMStrukturen::CheckFamilyEventDetail(qint64 level, qint64 index,
                                                const QString& context) try {
    // The lines below a leading HUSB or WIFE line: AGE lines, every other tag to the fallback.
    const auto spouseLines = [&](qint64 at) -> qint64 {
        const auto end = walkChildren(level + 1, at, context, [&](qint64 next, QStringView tag) {
            if (!EqualsNoCase(tag, u"AGE"))
                return CheckForIndividualTag(level + 2, next, context);
            const QString value = restAt(next).toString();
            if (!CheckAgeAtEvent(value))
                addMessageText(context, kError, next, kvr::entry::kAgeValueInvalid,
                               kvr::FillVars(text(kvr::entry::kAgeValueInvalid), QString()) +
                                   QStringLiteral("    (") + kvr::quoteFileText(value) +
                                   QLatin1Char(')'),
                               kvr::Repair::Age);
            return next;
        });
        return end ? *end : kWalkFailed;
    };

    const auto end = walkChildren(level, index, context, [&](qint64 next, QStringView tag) {
        return EqualsNoCase(tag, u"HUSB") || EqualsNoCase(tag, u"WIFE")
                   ? spouseLines(next)
                   : CheckEventDetail(level, next, context, false, true, QString());
    });
    // A walk that ran out of lines gives the index after the last line.
    return end ? std::min(*end, pastEnd()) : 0;
} catch (...) {
    reportFailure(QStringLiteral("GEDCOMStrukturen/CheckFamilyEventDetail"));
    return 0;
}
