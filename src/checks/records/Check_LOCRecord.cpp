/*
 * Checks one location record and the groups of lines below it. The handler takes the record's
 * direct lines; NAME, TYPE and _POST lead into nested walks built on group, and other tags with
 * structure go to the shared checks. They hand back the last line consumed, from which the outer
 * walk goes on, or a failure value that ends it. Limits for the whole record sit in RecordCounts,
 * limits for one group in locals of that group's lambda. The missing-name message comes last,
 * after a complete walk.
 */
#include "checks/GEDCOMStrukturen.h"

#include "checks/AtMostOnce.h"
#include "core/TextEntries.h"
#include "core/TextHelpers.h"

using kvr::EqualsNoCase;

namespace {

/// The counts of the tags that may stand once in a location record.
struct RecordCounts {
    // A plain number, because NAME may repeat: only a count of zero is an error.
    qint64 names = 0;
    kvr::AtMostOnce govs;
    kvr::AtMostOnce maps;
    kvr::AtMostOnce maidenheads;
    kvr::AtMostOnce religions;
    kvr::AtMostOnce factories;
    kvr::AtMostOnce changes;
    // Held for the whole record and handed to CheckMapStructure with each MAP line, rather than
    // created anew there.
    kvr::AtMostOnce latis;
    kvr::AtMostOnce longs;
};

} // namespace

void GEDCOMStrukturen::Check_LOCRecord(qint64 level, qint64 index, const QString& context) try {
    if (!isLine(index))
        return;
    RecordCounts n;
    const auto once = [&](kvr::AtMostOnce& count, qint64 at, QStringView tag) {
        if (count.repeats())
            addMessage(context, kError, at, kvr::entry::kLocationTagRepeated, tag.toString());
    };
    const auto testDate = [&](qint64 at) {
        if (!CheckDateValue(restAt(at).toString()))
            addRepairable(context, at, kvr::entry::kDateValueInvalid, kvr::Repair::DateValue);
    };
    // A group at level + 2 below the line at: take(next, tag) handles its lines.
    const auto group = [&](qint64 at, const auto& take) -> qint64 {
        // walkChildren takes the level of the parent line, here level + 1, and visits the lines
        // one deeper. An end without a value has to be turned into kWalkFailed so that the outer
        // walk ends too.
        const auto end = walkChildren(level + 1, at, context, take);
        return end ? *end : kWalkFailed;
    };
    const auto citation = [&](qint64 at) {
        return CheckSourceCitationStructure(level + 2, at, context, false);
    };

    const auto nameGroup = [&](qint64 at) {
        // Fresh counts for each NAME line: two names may each have their own LANG, but two LANG
        // lines under one name are reported.
        kvr::AtMostOnce dates;
        kvr::AtMostOnce languages;
        return group(at, [&](qint64 next, QStringView tag) -> qint64 {
            if (EqualsNoCase(tag, u"DATE")) {
                testDate(next);
                if (dates.repeats())
                    addMessage(context, kError, next, kvr::entry::kLocNameTagRepeated,
                               tag.toString());
                return next;
            }
            if (EqualsNoCase(tag, u"ABBR")) {
                // A third walk, for the lines at level + 3: TYPE is accepted without a count and
                // anything else goes to the fallback. Returning its end keeps the name group from
                // visiting these lines again.
                const auto end =
                    walkChildren(level + 2, next, context, [&](qint64 below, QStringView t) {
                        return EqualsNoCase(t, u"TYPE")
                                   ? below
                                   : CheckForIndividualTag(level + 3, below, context);
                    });
                return end ? *end : kWalkFailed;
            }
            if (EqualsNoCase(tag, u"LANG")) {
                if (languages.repeats())
                    addMessage(context, kError, next, kvr::entry::kLocNameTagRepeated,
                               tag.toString());
                return next;
            }
            if (EqualsNoCase(tag, u"SOUR"))
                return citation(next);
            return CheckForIndividualTag(level + 2, next, context);
        });
    };
    const auto typeGroup = [&](qint64 at) {
        // These counts belong to a single TYPE line, so a location can have several TYPE groups
        // with a DATE each.
        kvr::AtMostOnce govTypes;
        kvr::AtMostOnce dates;
        return group(at, [&](qint64 next, QStringView tag) -> qint64 {
            if (EqualsNoCase(tag, u"_GOVTYPE")) {
                if (govTypes.repeats())
                    addMessage(context, kError, next, kvr::entry::kGovTypeRepeated);
                return next;
            }
            if (EqualsNoCase(tag, u"DATE")) {
                testDate(next);
                if (dates.repeats())
                    addMessage(context, kError, next, kvr::entry::kLocTypeDateRepeated);
                return next;
            }
            if (EqualsNoCase(tag, u"SOUR"))
                return citation(next);
            return CheckForIndividualTag(level + 2, next, context);
        });
    };
    const auto postalGroup = [&](qint64 at) {
        kvr::AtMostOnce dates;
        return group(at, [&](qint64 next, QStringView tag) -> qint64 {
            if (EqualsNoCase(tag, u"DATE")) {
                // The value test runs apart from the count, so a second DATE with a bad value gets
                // both messages.
                testDate(next);
                if (dates.repeats())
                    addMessage(context, kError, next, kvr::entry::kLocPostalDateRepeated);
                return next;
            }
            if (EqualsNoCase(tag, u"SOUR"))
                return citation(next);
            return CheckForIndividualTag(level + 2, next, context);
        });
    };

    // One line at level + 1; returns the last line it consumed.
    const auto handle = [&](qint64 at, QStringView tag) -> qint64 {
        if (EqualsNoCase(tag, u"NAME")) {
            ++n.names;
            return nameGroup(at);
        }
        if (EqualsNoCase(tag, u"TYPE"))
            return typeGroup(at);
        if (EqualsNoCase(tag, u"_POST"))
            return postalGroup(at);
        if (EqualsNoCase(tag, u"_GOV")) {
            once(n.govs, at, tag);
            return at;
        }
        if (EqualsNoCase(tag, u"MAP")) {
            once(n.maps, at, tag);
            return CheckMapStructure(level, at, index, context, n.latis, n.longs,
                                     MapMessages::Location);
        }
        if (EqualsNoCase(tag, u"_MAIDENHEAD")) {
            once(n.maidenheads, at, tag);
            return at;
        }
        if (EqualsNoCase(tag, u"RELI")) {
            once(n.religions, at, tag);
            return at;
        }
        // The detail starts with the line after EVEN; an EVEN without detail lines gives the
        // EVEN line back.
        if (EqualsNoCase(tag, u"EVEN"))
            return CheckEventDetail(level + 1, at + 1, context, false, false, QString());
        if (EqualsNoCase(tag, u"_FCTRY")) {
            once(n.factories, at, tag);
            return at;
        }
        // CheckLocationLink, CheckDemographicData, CheckAdditionalId and CheckMapStructure are
        // given the record's level, while the other structure checks here get the level of the
        // line itself; keep the two conventions apart when adding a branch.
        if (EqualsNoCase(tag, u"_LOC"))
            return CheckLocationLink(level, at, context);
        if (EqualsNoCase(tag, u"_DMGD"))
            return CheckDemographicData(level, at, context);
        if (EqualsNoCase(tag, u"_AIDN"))
            return CheckAdditionalId(level, at, context);
        if (EqualsNoCase(tag, u"OBJE"))
            return CheckMultimediaLink(level + 1, at, context);
        if (EqualsNoCase(tag, u"NOTE"))
            return CheckNoteStructure(level + 1, at, context);
        if (EqualsNoCase(tag, u"SOUR"))
            return CheckSourceCitationStructure(level + 1, at, context, true);
        // Below release 1 this branch is skipped and _UID reaches the fallback like an unmatched
        // tag.
        if (GEDCOM_L_Release >= 1 && EqualsNoCase(tag, u"_UID")) {
            UIDCheck(kvr::Trim(restAt(at)), at);
            return at;
        }
        if (EqualsNoCase(tag, u"CHAN")) {
            once(n.changes, at, tag);
            return CheckChangeDateStructure(level + 1, at, context);
        }
        return CheckForIndividualTag(level + 1, at, context);
    };

    // The record's lines: those at level + 1 by their tag, deeper ones that nothing consumed
    // are passed over. A stop ends the check at once; a failed sub-check ends it too.
    if (!walkChildren(level, index, context, handle) || stopRequested())
        return;
    // The count takes NAME lines whatever their value, so an empty NAME line still satisfies this
    // rule.
    if (n.names == 0)
        addMessage(context, kError, index, kvr::entry::kLocationNameMissing);
} catch (...) {
    reportFailure(QStringLiteral("GEDCOMStrukturen/Check_LOCRecord"));
}
