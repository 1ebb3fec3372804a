#include "checks/GEDCOMStrukturen.h"

#include "checks/AtMostOnce.h"
#include "core/QuotedText.h"
#include "core/TextEntries.h"
#include "core/TextHelpers.h"

#include <algorithm>
#include <array>

using kvr::EqualsNoCase;

namespace {

constexpr QStringView kAdoptingParents = u"HUSB#WIFE#BOTH";

/// Which value an event line may carry behind its tag.
enum class EventValue {
    /// "Y" under GEDCOM 5.5.1, nothing under GEDCOM 5.5.
    YIn551,
    /// "Y" under GEDCOM 5.5, nothing under GEDCOM 5.5.1.
    YIn55,
    /// Any text with a GEDCOM-L release, nothing without.
    Description,
};

struct EventGroup {
    QStringView tags;
    /// Whether the detail check gets the line's tag as its event tag (else the empty text).
    bool passesTag;
    EventValue value;
};

/// The event groups in the order they are tried; a tag belongs to the first group whose text
/// contains it.
constexpr std::array<EventGroup, 10> kEventGroups{{
    {u"BIRT|CHR", true, EventValue::YIn551},
    {u"DEAT", false, EventValue::YIn551},
    {u"BURI|CREM", false, EventValue::YIn55},
    {u"ADOP", true, EventValue::YIn55},
    {u"BAPM|BARM|BASM|BLES", true, EventValue::YIn55},
    {u"CHRA|CONF|FCOM|ORDN", false, EventValue::YIn55},
    {u"NATU|EMIG|IMMI", false, EventValue::YIn55},
    {u"CENS | PROB | WILL", false, EventValue::YIn55},
    {u"GRAD | RETI", false, EventValue::YIn55},
    {u"EVEN", false, EventValue::Description},
}};

const EventGroup* groupOf(QStringView tag) {
    for (const EventGroup& group : kEventGroups)
        if (kvr::inList(group.tags, tag))
            return &group;
    return nullptr;
}

} // namespace

qint64 GEDCOMStrukturen::CheckIndividualEventStructure(qint64 level, qint64 index,
                                                       const QString& context) try {
    if (!isLine(index))
        return index;
    if (!kvr::isChildLevel(levelAt(index), level))
        return index - 1;
    const QStringView tag = tagAt(index);
    const EventGroup* group = groupOf(tag);
    if (!group)
        return index;
    EventRecognised = true;

    if (group->value == EventValue::Description) {
        if (!valueAt(index).isEmpty() && GEDCOM_L_Release == 0)
            addMessage(context, kError, index, kvr::entry::kNoTextAfterTag, tag.toString());
    } else {
        const QStringView value = kvr::LTrimView(restAt(index));
        const bool yAllowed = (group->value == EventValue::YIn551) == GEDCOM551;
        if (!value.isEmpty() && !(yAllowed && EqualsNoCase(value, u"Y")))
            addMessage(context, kError, index,
                       yAllowed ? kvr::entry::kOnlyYAfterTag : kvr::entry::kNoTextAfterTag,
                       tag.toString());
    }
    return CheckIndividualEventDetail(level + 1, index, context,
                                      group->passesTag ? tag.toString() : QString());
} catch (...) {
    reportFailure(QStringLiteral("GEDCOMStrukturen/CheckIndividualEventStructure"));
    return 0;
}

qint64 GEDCOMStrukturen::CheckIndividualEventDetail(qint64 level, qint64 index,
                                                    const QString& context,
                                                    const QString& eventTag) try {
    const bool baptism = EqualsNoCase(eventTag, u"BAPM");
    const bool christening = EqualsNoCase(eventTag, u"CHR");
    const bool birth = EqualsNoCase(eventTag, u"BIRT");
    const bool adoption = EqualsNoCase(eventTag, u"ADOP");
    // One call serves one event, so one count each serves the event's _GODP and FAMC lines.
    kvr::AtMostOnce ages;
    kvr::AtMostOnce godparents;
    kvr::AtMostOnce families;

    const auto testReference = [&](qint64 at) {
        const QStringView reference = kvr::TrimView(thirdFieldAt(at));
        if (const qsizetype fault = kvr::pointerFault(reference))
            addMessage(text(kvr::entry::kInvalidReference), kError, at, fault);
        if (families.repeats())
            addMessage(context, kError, at, kvr::entry::kFamcRepeatedUnderTag, eventTag);
    };
    // The lines below the FAMC line of an adoption at at: the last of them, the index after
    // the last line when the lines run out, or kWalkFailed.
    const auto adoptionWalk = [&](qint64 at) -> qint64 {
        const auto end = walkChildren(level + 1, at, context, [&](qint64 j, QStringView tag) {
            if (!EqualsNoCase(tag, u"ADOP"))
                return CheckForIndividualTag(level + 2, j, context);
            if (!kvr::inValueList(kAdoptingParents, thirdFieldAt(j)))
                addMessage(context, kError, j, kvr::entry::kAdoptionInvalid);
            return j;
        });
        return end ? *end : kWalkFailed;
    };

    const auto end = walkChildren(level, index, context, [&](qint64 i, QStringView tag) -> qint64 {
        if (GEDCOM551 && EqualsNoCase(tag, u"AGE")) {
            const QString value = restAt(i).toString();
            const bool valid = CheckAgeAtEvent(value);
            if (ages.repeats())
                addMessage(context, kError, i, kvr::entry::kEventStructureAgeRepeated, eventTag);
            if (!valid)
                addMessageText(context, kError, i, kvr::entry::kAgeValueInvalid,
                               kvr::FillVars(text(kvr::entry::kAgeValueInvalid), eventTag) +
                                   QStringLiteral("    (") + kvr::quoteFileText(value) +
                                   QLatin1Char(')'),
                               kvr::Repair::Age);
            return i;
        }
        if (GEDCOM_L_Release > 0 && (baptism || christening) && EqualsNoCase(tag, u"_GODP")) {
            const QStringView value = kvr::TrimView(restAt(i));
            if (value.startsWith(u'@') && value.endsWith(u'@'))
                addMessage(text(kvr::entry::kInvalidReference), kError, i,
                           kvr::entry::kGodparentTextOnly, eventTag);
            if (godparents.repeats() && GEDCOM_L_Release == 2)
                addMessage(context, kError, i, kvr::entry::kGodparentRepeated, eventTag);
            return i;
        }
        if ((birth || christening || adoption) && EqualsNoCase(tag, u"FAMC")) {
            testReference(i);
            return adoption ? adoptionWalk(i) : i;
        }
        return CheckEventDetail(level, i, context, true, false, eventTag);
    });
    // A walk that ran out of lines gives the index after the last line.
    return end ? std::min(*end, pastEnd()) : 0;
} catch (...) {
    reportFailure(QStringLiteral("GEDCOMStrukturen/CheckIndividualEventStructure"));
    return 0;
}
