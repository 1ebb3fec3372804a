/*
 * Checks the lines below a status: DATE and PLAC may each occur once, NOTE and SOUR may repeat,
 * and other tags go to CheckForIndividualTag. The result is the index the walk ended on, or 0 on
 * failure.
 */
#include "checks/GEDCOMStrukturen.h"

#include "checks/AtMostOnce.h"
#include "core/TextEntries.h"
#include "core/TextHelpers.h"

using kvr::EqualsNoCase;

qint64 GEDCOMStrukturen::CheckStatusStrukture(qint64 level, qint64 index,
                                              const QString& context) try {
    if (!isLine(index))
        return index;
    kvr::AtMostOnce dates;
    kvr::AtMostOnce places;
    const auto end = walkChildren(level, index, context, [&](qint64 at, QStringView tag) -> qint64 {
        if (EqualsNoCase(tag, u"DATE")) {
            // Validity and repetition are tested separately, so one DATE line can raise both
            // messages.
            if (!CheckDateValue(restAt(at).toString()))
                addRepairable(context, at, kvr::entry::kDateValueInvalid, kvr::Repair::DateValue);
            if (dates.repeats())
                addMessage(context, kError, at, kvr::entry::kStatusTagRepeated, kvr::tagText(tag));
            return at;
        }
        if (EqualsNoCase(tag, u"PLAC")) {
            if (places.repeats())
                addMessage(context, kError, at, kvr::entry::kStatusTagRepeated, kvr::tagText(tag));
            // A repeated PLAC is still checked in full, which also lets the walk go on from the
            // end of that place.
            return CheckPlaceStructure(level + 1, at, context);
        }
        if (EqualsNoCase(tag, u"NOTE"))
            return CheckNoteStructure(level + 1, at, context);
        if (EqualsNoCase(tag, u"SOUR"))
            return CheckSourceCitationStructure(level + 1, at, context, true);
        return CheckForIndividualTag(level + 1, at, context);
    });
    return end ? *end : 0;
} catch (...) {
    reportFailure(QStringLiteral("GEDCOMStrukturen/CheckStatusStrukture"));
    return 0;
}
