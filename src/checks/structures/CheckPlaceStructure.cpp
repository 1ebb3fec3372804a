/*
 * Checks a place and the lines below it, giving back the index the walk ended on, or 0 on failure.
 * One walk sends each line by its tag to a nested lambda, to another structure check or to
 * CheckForIndividualTag. GEDCOM551 and GEDCOM_L_Release decide which tags are known, and a tag
 * that is switched off drops through to the later tests and the fallback. Counters declared at the
 * top last for the whole place, those inside the lambdas for one FONE, ROMN or _POST line.
 */
#include "checks/GEDCOMStrukturen.h"

#include "checks/AtMostOnce.h"
#include "core/TextEntries.h"
#include "core/TextHelpers.h"

using kvr::EqualsNoCase;

qint64 GEDCOMStrukturen::CheckPlaceStructure(qint64 level, qint64 index,
                                             const QString& context) try {
    if (!isLine(index))
        return index;
    kvr::AtMostOnce maps;
    kvr::AtMostOnce maidenheads;
    kvr::AtMostOnce govs;
    kvr::AtMostOnce locs;
    // These two belong to the place and not to a single MAP line; the same pair is handed to
    // CheckMapStructure for each MAP.
    kvr::AtMostOnce latiCount;
    kvr::AtMostOnce longCount;

    // entry::kPlaceTagRepeated names the tag as written; the others name their tag in their text.
    const auto once = [&](kvr::AtMostOnce& count, qint64 at, qsizetype entry,
                          const QString& tag = {}) {
        if (count.repeats())
            addMessage(context, kError, at, entry, tag);
    };
    // The lines below a FONE or ROMN line: TYPE once and required, every other tag to the
    // fallback. A missing TYPE is numbered with the PLAC line.
    const auto variant = [&](qint64 at, qsizetype repeated, qsizetype missing) -> qint64 {
        kvr::AtMostOnce types;
        const auto end = walkChildren(level + 1, at, context, [&](qint64 next, QStringView tag) {
            if (!EqualsNoCase(tag, u"TYPE"))
                return CheckForIndividualTag(level + 2, next, context);
            if (types.repeats())
                addMessage(context, kError, next, repeated);
            return next;
        });
        // A failed walk leaves before the count is read, since a TYPE line may simply not have
        // been reached.
        if (!end)
            return kWalkFailed;
        if (types.count() == 0)
            addMessage(context, kError, index, missing);
        return *end;
    };
    // The lines below a _POST line: DATE once, every other tag to the fallback.
    const auto postalCode = [&](qint64 at) -> qint64 {
        // Counted per _POST line: two _POST lines with one DATE each raise nothing, two DATE lines
        // below one _POST report the second.
        kvr::AtMostOnce dates;
        const auto end = walkChildren(level + 1, at, context, [&](qint64 next, QStringView tag) {
            if (!EqualsNoCase(tag, u"DATE"))
                return CheckForIndividualTag(level + 2, next, context);
            // The value is tested whether or not the DATE is a repeat, so a second DATE with a bad
            // value raises both messages.
            if (!CheckDateValue(restAt(next).toString()))
                addRepairable(context, next, kvr::entry::kDateValueInvalid, kvr::Repair::DateValue);
            if (dates.repeats())
                addMessage(context, kError, next, kvr::entry::kPlacePostalDateRepeated);
            return next;
        });
        return end ? *end : kWalkFailed;
    };

    const auto end = walkChildren(level, index, context, [&](qint64 at, QStringView tag) -> qint64 {
        // FORM is accepted without a count or a look at its value.
        if (EqualsNoCase(tag, u"FORM"))
            return at;
        if (GEDCOM551 && EqualsNoCase(tag, u"FONE"))
            return variant(at, kvr::entry::kPlacePhoneticTypeRepeated,
                           kvr::entry::kPlacePhoneticTypeMissing);
        if (GEDCOM551 && EqualsNoCase(tag, u"ROMN"))
            return variant(at, kvr::entry::kPlaceRomanisedTypeRepeated,
                           kvr::entry::kPlaceRomanisedTypeMissing);
        if (GEDCOM551 && EqualsNoCase(tag, u"MAP")) {
            once(maps, at, kvr::entry::kPlaceTagRepeated, tag.toString());
            // Gets level itself, where the note and citation checks below get level + 1, and the
            // indices of both the MAP and the place line. A repeated MAP is still checked in full.
            return CheckMapStructure(level, at, index, context, latiCount, longCount,
                                     MapMessages::Place);
        }
        if (GEDCOM_L_Release >= 1) {
            if (EqualsNoCase(tag, u"_POST"))
                return postalCode(at);
            if (EqualsNoCase(tag, u"_MAIDENHEAD")) {
                once(maidenheads, at, kvr::entry::kMaidenheadRepeated);
                return at;
            }
            if (EqualsNoCase(tag, u"_GOV")) {
                once(govs, at, kvr::entry::kGovRepeated);
                return at;
            }
            if (EqualsNoCase(tag, u"_LOC")) {
                once(locs, at, kvr::entry::kLocRepeated);
                return at;
            }
        }
        // With GEDCOM551 set, SOUR is no tag of a place and ends in the fallback.
        if (!GEDCOM551 && EqualsNoCase(tag, u"SOUR"))
            return CheckSourceCitationStructure(level + 1, at, context, true);
        if (EqualsNoCase(tag, u"NOTE"))
            return CheckNoteStructure(level + 1, at, context);
        return CheckForIndividualTag(level + 1, at, context);
    });
    return end ? *end : 0;
} catch (...) {
    reportFailure(QStringLiteral("GEDCOMStrukturen/CheckPlaceStructure"));
    return 0;
}
