/*
 * Checks the lines of one note record in a GEDCOM file. Instead of the shared child walk it runs
 * its own loop, which gives every line deeper than the record to handle and lets the tag choose
 * the check. handle returns the last line it consumed, and the loop goes on after that line. The
 * loop ends at the first line at or above the record's level, at the last line, on a stop request
 * or when a check fails.
 */
#include "checks/GEDCOMStrukturen.h"

#include "checks/AtMostOnce.h"
#include "core/TextEntries.h"
#include "core/TextHelpers.h"

using kvr::EqualsNoCase;

namespace {

constexpr QStringView kNoteRecord = u"<NOTE_RECORD>";

} // namespace

void GEDCOMStrukturen::CheckNoteRecord(qint64 level, qint64 index, const QString& context) try {
    if (!isLine(index))
        return;
    bool rinSeen = false;
    kvr::AtMostOnce changes;

    const auto rinLines = [&](qint64 at) -> qint64 {
        // No tag is known below RIN, so each line there goes to the fallback.
        const auto end = walkChildren(level + 1, at, context, [&](qint64 next, QStringView) {
            return CheckForIndividualTag(level + 2, next, context);
        });
        return end ? *end : kWalkFailed;
    };
    // Every line is handled by its tag as if it stood at level + 1, however deep it lies.
    const auto handle = [&](qint64 at, QStringView tag) -> qint64 {
        if (EqualsNoCase(tag, u"CONC") || EqualsNoCase(tag, u"CONT"))
            return CheckNoSubStructure(context, level + 1, kvr::tagText(tag), at);
        if (EqualsNoCase(tag, u"REFN"))
            return checkReferenceTypes(level, at, context, kNoteRecord);
        if (EqualsNoCase(tag, u"RIN")) {
            if (rinSeen)
                addMessage(context, kError, at, kvr::entry::kAutomatedIdRepeated);
            rinSeen = true;
            return rinLines(at);
        }
        if (GEDCOM_L_Release > 0 && EqualsNoCase(tag, u"_UID")) {
            UIDCheck(kvr::Trim(restAt(at)), at);
            return at;
        }
        if (EqualsNoCase(tag, u"SOUR"))
            return CheckSourceCitationStructure(level + 1, at, context, true);
        if (EqualsNoCase(tag, u"CHAN")) {
            if (changes.repeats())
                addMessage(context, kError, at, kvr::entry::kNoteChangeRepeated);
            return CheckChangeDateStructure(level + 1, at, context);
        }
        return CheckForIndividualTag(level + 1, at, context);
    };

    for (qint64 i = index + 1; i <= lastIndex(); ++i) {
        if (stopRequested() || levelAt(i) <= level)
            return;
        const qint64 consumed = handle(i, tagAt(i));
        // A result before i marks a failed check; going on from there would visit the same lines
        // again.
        if (consumed < i)
            return;
        i = consumed;
    }
} catch (...) {
    reportFailure(QStringLiteral("GEDCOMStrukturen/CheckNoteRecord"));
}
