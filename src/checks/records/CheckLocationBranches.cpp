/*
 * Checks the sub-structures that open with a head line and hold TYPE, DATE and SOUR lines:
 * location links, demographic data and additional ids. The three public checks differ only in the
 * rule set they pass to checkLocationSubStructure, which does the walk, counts TYPE and DATE and
 * picks the messages from the rules. The location link also tests its pointer before that. The
 * result is the last line of the sub-structure, the unchanged index when it is no line, or 0 when
 * the walk failed.
 */
#include "checks/GEDCOMStrukturen.h"

#include "checks/AtMostOnce.h"
#include "core/TextEntries.h"
#include "core/TextHelpers.h"

#include <algorithm>

using kvr::EqualsNoCase;

namespace {

constexpr QStringView kRelationships = u"POLI#RELI#GEOG#CULT";
constexpr QStringView kDemographicTypes = u"HSHO#CITI";

} // namespace

/// The rules of one of the sub-structures below _LOC, _DMGD and _AIDN.
struct GEDCOMStrukturen::LocationSubStructure {
    // The rule sets below are filled by position, so a field that is added or moved here must be
    // changed in all three of them.
    qsizetype typeRepeated;
    qsizetype dateRepeated;
    /// Reported when the sub-structure holds no TYPE or more than one.
    qsizetype typeRequired;
    /// The required-TYPE message goes to the head line, not to the sub-structure's last line.
    bool requiredAtHead;
    /// The allowed TYPE values; empty: the values are not tested.
    QStringView types;
    // Has no effect while types is empty; the rules for _AIDN pass 0 for it.
    qsizetype typeInvalid;
    /// Every TYPE value is tested; otherwise only the first one's.
    bool everyType;
};

qint64 GEDCOMStrukturen::checkLocationSubStructure(qint64 level, qint64 index,
                                                   const QString& context,
                                                   const LocationSubStructure& rules) {
    if (!isLine(index))
        return index;
    kvr::AtMostOnce types;
    kvr::AtMostOnce dates;
    const auto end =
        walkChildren(level + 1, index, context, [&](qint64 next, QStringView tag) -> qint64 {
            if (EqualsNoCase(tag, u"TYPE")) {
                // Calling repeats() also counts the line, so it is called once and the answer is
                // kept for both tests.
                const bool repeated = types.repeats();
                if (repeated)
                    addMessage(context, kError, next, rules.typeRepeated);
                if (!rules.types.isEmpty() && (rules.everyType || !repeated) &&
                    !kvr::inList(rules.types, valueAt(next)))
                    addMessage(context, kError, next, rules.typeInvalid);
                return next;
            }
            if (EqualsNoCase(tag, u"DATE")) {
                if (!CheckDateValue(restAt(next).toString()))
                    addRepairable(context, next, kvr::entry::kDateValueInvalid,
                                  kvr::Repair::DateValue);
                if (dates.repeats())
                    addMessage(context, kError, next, rules.dateRepeated);
                return next;
            }
            if (EqualsNoCase(tag, u"SOUR"))
                return CheckSourceCitationStructure(level + 2, next, context, false);
            return CheckForIndividualTag(level + 2, next, context);
        });
    // The walk broke off, so the number of TYPE lines is not known and the required TYPE is not
    // tested.
    if (!end)
        return 0;
    // The end of the file ends the sub-structure at its last line.
    const qint64 last = std::min(*end, lastIndex());
    // Two TYPE lines give two messages: the repeated one at the second TYPE, and this one because
    // the count is 2 and not 1.
    if (types.count() != 1)
        addMessage(context, kError, rules.requiredAtHead ? index : last, rules.typeRequired);
    return last;
}

qint64 GEDCOMStrukturen::CheckLocationLink(qint64 level, qint64 index, const QString& context) {
    // This test is needed before the shared one, since the pointer is read from the line first.
    if (!isLine(index))
        return index;
    const QStringView pointer = kvr::TrimView(thirdFieldAt(index));
    // A fault of 0 means that the pointer is well formed; other values go into the message.
    if (const qsizetype fault = kvr::pointerFault(pointer))
        addMessage(text(kvr::entry::kInvalidReference), kError, index, fault);
    return checkLocationSubStructure(level, index, context,
                                     {kvr::entry::kLocLinkTypeRepeated,
                                      kvr::entry::kLocLinkDateRepeated,
                                      kvr::entry::kLocLinkTypeRequired, false, kRelationships,
                                      kvr::entry::kHierarchicalRelationshipInvalid, true});
}

qint64 GEDCOMStrukturen::CheckDemographicData(qint64 level, qint64 index, const QString& context) {
    // From release 2 on the list is empty, which switches the value test off; TYPE itself stays
    // required.
    const QStringView types = GEDCOM_L_Release < 2 ? kDemographicTypes : QStringView();
    return checkLocationSubStructure(level, index, context,
                                     {kvr::entry::kDemographicTypeRepeated,
                                      kvr::entry::kDemographicDateRepeated,
                                      kvr::entry::kDemographicTypeRequired, true, types,
                                      kvr::entry::kDemographicTypeInvalid, false});
}

qint64 GEDCOMStrukturen::CheckAdditionalId(qint64 level, qint64 index, const QString& context) {
    return checkLocationSubStructure(level, index, context,
                                     {kvr::entry::kAidnTypeRepeated, kvr::entry::kAidnDateRepeated,
                                      kvr::entry::kAidnTypeRequired, false, QStringView(), 0,
                                      false});
}
