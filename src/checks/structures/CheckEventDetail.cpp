/*
 * Checks the lines of an event detail for the individual, family and other events that share it.
 * The caller passes the first line after the event's own line, plus flags and the event tag that
 * decide which tags are allowed or required. One walk handles the lines in a fixed order of tests,
 * with counts collected in DetailCounts and repeats reported at once; tags with lines of their own
 * go to nested walks or to the shared checks. After a complete walk, the counts yield the messages
 * on contacts without an address and on a missing TYPE.
 */
#include "checks/GEDCOMStrukturen.h"

#include "checks/AtMostOnce.h"
#include "core/QuotedText.h"
#include "core/TextEntries.h"
#include "core/TextHelpers.h"

#include <algorithm>

using kvr::EqualsNoCase;

namespace {

constexpr QStringView kRestrictions = u"confidential#locked#privacy";
constexpr QStringView kAdoptingParents = u"HUSB#WIFE#BOTH";

/// The counts of one event detail.
struct DetailCounts {
    kvr::AtMostOnce types;
    kvr::AtMostOnce dates;
    kvr::AtMostOnce ages;
    kvr::AtMostOnce agencies;
    kvr::AtMostOnce religions;
    kvr::AtMostOnce causes;
    kvr::AtMostOnce restrictions;
    kvr::AtMostOnce witnesses;
    kvr::AtMostOnce families;
    int phones = 0;
    int emails = 0;
    int faxes = 0;
    int webPages = 0;
    int addresses = 0;
    // Overwritten by each ADDR line; it is read only when addresses is 1, where it describes that
    // one line.
    bool lastAddressEmpty = false;
};

} // namespace

qint64 GEDCOMStrukturen::CheckEventDetail(qint64 level, qint64 index, const QString& context,
                                          bool isIndividual, bool isFamily,
                                          const QString& eventTag) try {
    // Only a negative index is turned away: index may lie one past the last line when the event
    // stands at the end of the file, and the walk below starts from index - 1.
    if (index < 0)
        return index;
    const bool birthOrChristening =
        EqualsNoCase(eventTag, u"BIRT") || EqualsNoCase(eventTag, u"CHR");
    const bool adoption = EqualsNoCase(eventTag, u"ADOP");
    const bool typeRequired = EqualsNoCase(eventTag, u"FACT") || EqualsNoCase(eventTag, u"IDNO");
    DetailCounts n;

    const auto once = [&](kvr::AtMostOnce& count, qint64 at, qsizetype entry) {
        // The call to repeats() is what counts the line, so once must run for each occurrence even
        // where only the total is read later.
        if (count.repeats())
            addMessage(context, kError, at, entry);
    };
    const auto threeTimes = [&](int& count, qint64 at, QStringView tag) {
        if (++count > 3)
            addMessage(context, kError, at, kvr::entry::kAddressTagMoreThanThrice, tag.toString());
    };
    const auto testAge = [&](qint64 at) {
        const QString value = restAt(at).toString();
        // The message is built here because the faulty value is appended to the standard text in
        // parentheses, with quoteFileText applied to it.
        if (!CheckAgeAtEvent(value))
            addMessageText(context, kError, at, kvr::entry::kAgeValueInvalid,
                           kvr::FillVars(text(kvr::entry::kAgeValueInvalid), QString()) +
                               QStringLiteral("    (") + kvr::quoteFileText(value) +
                               QLatin1Char(')'),
                           kvr::Repair::Age);
    };
    // The lines below a HUSB, WIFE or FAMC line: AGE or ADOP lines, every other tag to the
    // fallback.
    const auto subLines = [&](qint64 at, QStringView handled, const auto& test) -> qint64 {
        const auto end = walkChildren(level + 1, at, context, [&](qint64 next, QStringView tag) {
            if (!EqualsNoCase(tag, handled))
                return CheckForIndividualTag(level + 2, next, context);
            test(next);
            return next;
        });
        return end ? *end : kWalkFailed;
    };
    const auto testAdoption = [&](qint64 at) {
        if (!kvr::inList(kAdoptingParents, thirdFieldAt(at)))
            addMessage(context, kError, at, kvr::entry::kAdoptionInvalid);
    };
    // The lines below a DATE line: TIME with the first addendum release, else the fallback.
    const auto belowDate = [&](qint64 at) -> qint64 {
        const auto end = walkChildren(level + 1, at, context, [&](qint64 below, QStringView tag) {
            // Only release 1 accepts TIME here; releases 0 and 2 send it to the fallback. An
            // accepted TIME is neither counted nor tested for its value.
            if (GEDCOM_L_Release == 1 && EqualsNoCase(tag, u"TIME"))
                return below;
            return CheckForIndividualTag(level + 2, below, context);
        });
        return end ? *end : kWalkFailed;
    };

    // Stepping back to the event's own line lets the walk visit index as its first child. Without
    // detail lines the result is therefore index - 1, the event line.
    const auto end =
        walkChildren(level, index - 1, context, [&](qint64 at, QStringView tag) -> qint64 {
            if (isFamily && (EqualsNoCase(tag, u"HUSB") || EqualsNoCase(tag, u"WIFE")))
                return subLines(at, u"AGE", testAge);
            if (EqualsNoCase(tag, u"TYPE")) {
                once(n.types, at, kvr::entry::kEventTypeRepeated);
                return at;
            }
            if (EqualsNoCase(tag, u"DATE")) {
                if (!CheckDateValue(restAt(at).toString()))
                    addRepairable(context, at, kvr::entry::kDateValueInvalid,
                                  kvr::Repair::DateValue);
                once(n.dates, at, kvr::entry::kEventDateRepeated);
                return belowDate(at);
            }
            if (EqualsNoCase(tag, u"PLAC"))
                return CheckPlaceStructure(level + 1, at, context);
            if (EqualsNoCase(tag, u"ADDR")) {
                ++n.addresses;
                n.lastAddressEmpty = kvr::TrimView(restAt(at)).isEmpty();
                return CheckAdressStructure(level + 1, at, context);
            }
            if (EqualsNoCase(tag, u"PHON")) {
                threeTimes(n.phones, at, tag);
                return at;
            }
            if (GEDCOM551 && EqualsNoCase(tag, u"EMAIL")) {
                threeTimes(n.emails, at, tag);
                return at;
            }
            if (GEDCOM551 && EqualsNoCase(tag, u"FAX")) {
                threeTimes(n.faxes, at, tag);
                return at;
            }
            if (GEDCOM551 && EqualsNoCase(tag, u"WWW")) {
                threeTimes(n.webPages, at, tag);
                return at;
            }
            // Without GEDCOM551 an AGE line is only counted, whatever isIndividual says; with it,
            // the later AGE branch also tests the value and turns the tag away outside individual
            // events.
            if (!GEDCOM551 && EqualsNoCase(tag, u"AGE")) {
                once(n.ages, at, kvr::entry::kEventDetailAgeRepeated);
                return at;
            }
            if (EqualsNoCase(tag, u"AGNC")) {
                once(n.agencies, at, kvr::entry::kEventAgencyRepeated);
                return at;
            }
            if (GEDCOM551 && EqualsNoCase(tag, u"RELI")) {
                once(n.religions, at, kvr::entry::kEventReligionRepeated);
                return at;
            }
            if (EqualsNoCase(tag, u"CAUS")) {
                once(n.causes, at, kvr::entry::kEventCauseRepeated);
                return at;
            }
            if (EqualsNoCase(tag, u"RESN")) {
                once(n.restrictions, at, kvr::entry::kEventRestrictionRepeated);
                if (!kvr::inList(kRestrictions, valueAt(at)))
                    addMessage(context, kError, at, kvr::entry::kRestrictionInvalid);
                return at;
            }
            if (GEDCOM_L_Release >= 1 && EqualsNoCase(tag, u"ASSO"))
                return CheckAssociationStructure(level + 1, at, context);
            if (GEDCOM_L_Release == 2 && EqualsNoCase(tag, u"_WITN")) {
                once(n.witnesses, at, kvr::entry::kWitnessRepeated);
                return at;
            }
            // An empty optional leaves the tag to the tests below; a set one becomes the handler's
            // result for this line.
            if (const std::optional<qint64> cited =
                    CheckNoteSourceOrMedia(level + 1, at, context, tag))
                return *cited;
            if (GEDCOM551 && EqualsNoCase(tag, u"AGE")) {
                if (!isIndividual) {
                    addMessage(context, kError, at, kvr::entry::kTagNotAllowedHere, tag.toString());
                    return passOverDeeper(level + 1, at);
                }
                testAge(at);
                once(n.ages, at, kvr::entry::kEventDetailAgeRepeated);
                return at;
            }
            if ((birthOrChristening || adoption) && EqualsNoCase(tag, u"FAMC")) {
                // A nonzero result of pointerFault is the number of the message to report and is
                // passed on as the entry; 0 means there is nothing to report.
                if (const qsizetype fault = kvr::pointerFault(kvr::TrimView(thirdFieldAt(at))))
                    addMessage(text(kvr::entry::kInvalidReference), kError, at, fault);
                if (n.families.repeats())
                    addMessage(context, kError, at, kvr::entry::kFamcRepeatedUnderTag, eventTag);
                // Only an adoption looks below FAMC, for ADOP lines naming HUSB, WIFE or BOTH; for
                // BIRT and CHR the line itself is the last one consumed.
                return adoption ? subLines(at, u"ADOP", testAdoption) : at;
            }
            return CheckForIndividualTag(level + 1, at, context);
        });
    if (!end)
        return 0;

    // Closing messages go to the detail's last line, never past the end of the file.
    const qint64 last = std::max<qint64>(0, std::min(*end, lastIndex()));
    // A single blank ADDR is treated like none, while two ADDR lines satisfy the rule even if both
    // are blank.
    const bool withoutAddress =
        GEDCOM_L_Release == 0 && (n.addresses == 0 || (n.addresses == 1 && n.lastAddressEmpty));
    // One message per kind of contact, however many lines it had: PHON twice with no ADDR gives a
    // single PHON message on the last line.
    if (withoutAddress) {
        if (n.phones > 0)
            addMessage(context, kError, last, kvr::entry::kContactWithoutAddress,
                       QStringLiteral("PHON"));
        if (GEDCOM551 && n.emails > 0)
            addMessage(context, kError, last, kvr::entry::kContactWithoutAddress,
                       QStringLiteral("EMAIL"));
        if (GEDCOM551 && n.faxes > 0)
            addMessage(context, kError, last, kvr::entry::kContactWithoutAddress,
                       QStringLiteral("FAX"));
        if (GEDCOM551 && n.webPages > 0)
            addMessage(context, kError, last, kvr::entry::kContactWithoutAddress,
                       QStringLiteral("WWW"));
    }
    if (GEDCOM_L_Release >= 1 && !isFamily && typeRequired && n.types.count() == 0)
        addMessage(context, kError, last, kvr::entry::kTypeRequiredForFactAndIdno, eventTag);
    // The unclamped end is returned, not last: the caller goes on from the walk's own result,
    // while last only places messages.
    return *end;
} catch (...) {
    reportFailure(QStringLiteral("GEDCOMStrukturen/CheckEventDetail"));
    return 0;
}
