/*
 * Checks the lines of one source record in a GEDCOM file. handle first looks the tag up in a table
 * of those allowed once, counts it and picks the way its sub-lines are treated; the remaining tags
 * have branches of their own. DATA leads to dataLines and from there, for EVEN, to eventLines,
 * each one level deeper. Every handler returns the last line it consumed, and kWalkFailed from an
 * inner walk travels up through the outer ones. The counters live as long as the structure they
 * belong to: the record, one EVEN or one REFN.
 */
#include "checks/GEDCOMStrukturen.h"

#include "checks/AtMostOnce.h"
#include "core/TextEntries.h"
#include "core/TextHelpers.h"

#include <array>

using kvr::EqualsNoCase;

namespace {

/// The tags a source record allows once, in the order they are tested.
enum OnceTag { Data, Author, Title, Abbreviation, Publication, Text, Rin, Change, OnceTagCount };
// The entries stand in the order of OnceTag, because the position found here is compared with the
// enumerators and used as the index of the counter. A new tag needs a place in both.
constexpr std::array<QStringView, OnceTagCount> kOnceTags{u"DATA", u"AUTH", u"TITL", u"ABBR",
                                                          u"PUBL", u"TEXT", u"RIN",  u"CHAN"};

bool hasTextLoop(int tag) {
    // The texts that may go on in CONT and CONC lines. ABBR and RIN are not among them, so for
    // these two only the tag line itself is consumed.
    return tag == Author || tag == Title || tag == Publication || tag == Text;
}

} // namespace

void GEDCOMStrukturen::CheckSourceRecord(qint64 level, qint64 index, const QString& context) try {
    if (!isLine(index))
        return;
    std::array<kvr::AtMostOnce, OnceTagCount> once{};
    // Counted for the whole record and not for each DATA: an AGNC below a second DATA is reported
    // as repeated even if it is the first one there.
    kvr::AtMostOnce agencies;

    const auto textLines = [&](qint64 at) -> qint64 {
        const auto end = walkChildren(level + 1, at, context, [&](qint64 next, QStringView tag) {
            if (EqualsNoCase(tag, u"CONT") || EqualsNoCase(tag, u"CONC"))
                return CheckNoSubStructure(context, level + 2, kvr::tagText(tag), next);
            return CheckForIndividualTag(level + 2, next, context);
        });
        return end ? *end : kWalkFailed;
    };
    const auto eventLines = [&](qint64 at) -> qint64 {
        // New counters for each EVEN line, so every event may have its own DATE and PLAC.
        kvr::AtMostOnce dates;
        kvr::AtMostOnce places;
        const auto end =
            walkChildren(level + 2, at, context, [&](qint64 next, QStringView tag) -> qint64 {
                if (EqualsNoCase(tag, u"DATE")) {
                    // The period is tested before the count, so a second DATE with a bad value
                    // gets both messages. The bad value is added as repairable, together with the
                    // kind of repair.
                    if (!CheckDatePeriod(restAt(next).toString()))
                        addRepairable(context, next, kvr::entry::kDatePeriodInvalid,
                                      kvr::Repair::DatePeriod);
                    if (dates.repeats())
                        addMessage(context, kError, next, kvr::entry::kSourceEventDateRepeated);
                    return next;
                }
                if (EqualsNoCase(tag, u"PLAC")) {
                    if (places.repeats())
                        addMessage(context, kError, next, kvr::entry::kSourceEventPlaceRepeated);
                    return next;
                }
                return CheckForIndividualTag(level + 3, next, context);
            });
        return end ? *end : kWalkFailed;
    };
    const auto dataLines = [&](qint64 at) -> qint64 {
        const auto end =
            walkChildren(level + 1, at, context, [&](qint64 next, QStringView tag) -> qint64 {
                if (EqualsNoCase(tag, u"EVEN"))
                    return eventLines(next);
                if (EqualsNoCase(tag, u"AGNC")) {
                    if (agencies.repeats())
                        addMessage(context, kError, next, kvr::entry::kSourceAgencyRepeated);
                    return next;
                }
                if (EqualsNoCase(tag, u"NOTE"))
                    return CheckNoteStructure(level + 2, next, context);
                return CheckForIndividualTag(level + 2, next, context);
            });
        return end ? *end : kWalkFailed;
    };
    const auto referenceLines = [&](qint64 at) -> qint64 {
        // Local to one REFN line, in contrast to the counter for AGNC.
        kvr::AtMostOnce types;
        const auto end = walkChildren(level + 1, at, context, [&](qint64 next, QStringView tag) {
            if (!EqualsNoCase(tag, u"TYPE"))
                return CheckForIndividualTag(level + 2, next, context);
            if (types.repeats())
                addMessage(context, kError, next, kvr::entry::kSourceReferenceTypeRepeated);
            return next;
        });
        return end ? *end : kWalkFailed;
    };
    // The line at index chose its handler; the handler returns the last line it consumed.
    const auto handle = [&](qint64 at, QStringView tag) -> qint64 {
        for (int t = 0; t < OnceTagCount; ++t) {
            if (!EqualsNoCase(tag, kOnceTags[t]))
                continue;
            // DATA only opens a group of lines, so text on its own line is reported. The lines
            // below it are checked all the same.
            if (t == Data && !restAt(at).isEmpty())
                addMessage(context, kError, at, kvr::entry::kNoTextAfterSourceData);
            // A repeated tag is reported but still handled in full, so faults below a second TITL
            // are found too.
            if (once[t].repeats())
                addMessage(context, kError, at, kvr::entry::kSourceTagRepeated, tag.toString());
            if (t == Data)
                return dataLines(at);
            if (hasTextLoop(t))
                return textLines(at);
            if (t == Change)
                return CheckChangeDateStructure(level + 1, at, context);
            // Leaving here keeps the tags of the table away from the branches below.
            return at;
        }
        if (EqualsNoCase(tag, u"REPO"))
            return CheckSourceRepositoryCitation(level + 1, at, context);
        if (EqualsNoCase(tag, u"REFN"))
            return referenceLines(at);
        // Without a GEDCOM-L release this tag falls through to the fallback at the end.
        if (GEDCOM_L_Release > 0 && EqualsNoCase(tag, u"_UID")) {
            UIDCheck(kvr::Trim(restAt(at)), at);
            return at;
        }
        if (EqualsNoCase(tag, u"NOTE"))
            return CheckNoteStructure(level + 1, at, context);
        if (EqualsNoCase(tag, u"OBJE"))
            return CheckMultimediaLink(level + 1, at, context);
        return CheckForIndividualTag(level + 1, at, context);
    };

    // No tag is required in this record, so nothing depends on how the walk ended and its result
    // is dropped.
    walkChildren(level, index, context, handle);
} catch (...) {
    reportFailure(QStringLiteral("GEDCOMStrukturen/CheckSourceRecord"));
}
