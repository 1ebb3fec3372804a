/*
 * Checks the lines of one multimedia record whose files are named by FILE lines with a FORM below
 * them. The walk gives each line directly below the record to handle, which passes FILE on to
 * fileLines and that passes FORM on to formLines, each one level deeper. Every handler returns the
 * last line it consumed or kWalkFailed, which ends the walks above it. Whether a FILE was present
 * can be judged only after the whole walk.
 */
#include "checks/GEDCOMStrukturen.h"

#include "checks/AtMostOnce.h"
#include "core/TextEntries.h"
#include "core/TextHelpers.h"

using kvr::EqualsNoCase;

namespace {

constexpr QStringView kMultimediaRecord = u"<MULTIMEDIA_RECORD>";

} // namespace

void GEDCOMStrukturen::CheckObjeRecord(qint64 level, qint64 index, const QString& context) try {
    if (!isLine(index))
        return;
    bool fileSeen = false;
    kvr::AtMostOnce changes;

    // The lines below a FORM line: its TYPE, other tags to the fallback.
    const auto formLines = [&](qint64 at) -> qint64 {
        // With the record at level 0, FILE stands at level 1, FORM at 2 and TYPE at 3.
        const auto end = walkChildren(level + 2, at, context, [&](qint64 next, QStringView tag) {
            if (EqualsNoCase(tag, u"TYPE"))
                return next;
            return CheckForIndividualTag(level + 3, next, context);
        });
        return end ? *end : kWalkFailed;
    };
    const auto fileLines = [&](qint64 at) -> qint64 {
        fileSeen = true;
        // Kept for each FILE line, so a FORM below one file does not serve for another.
        bool formSeen = false;
        const auto end = walkChildren(level + 1, at, context, [&](qint64 next, QStringView tag) {
            if (EqualsNoCase(tag, u"FORM")) {
                formSeen = true;
                return formLines(next);
            }
            if (EqualsNoCase(tag, u"TITL"))
                return next;
            return CheckForIndividualTag(level + 2, next, context);
        });
        // After a failed walk a FORM may simply not have been reached, so its absence is not
        // reported.
        if (!end)
            return kWalkFailed;
        if (!formSeen)
            addMessage(context, kError, at, kvr::entry::kFormatFormMissing);
        return *end;
    };
    const auto handle = [&](qint64 at, QStringView tag) -> qint64 {
        if (EqualsNoCase(tag, u"FILE"))
            return fileLines(at);
        if (EqualsNoCase(tag, u"REFN"))
            return checkReferenceTypes(level, at, context, kMultimediaRecord);
        if (EqualsNoCase(tag, u"RIN"))
            return at;
        if (GEDCOM_L_Release > 0 && EqualsNoCase(tag, u"_UID")) {
            UIDCheck(kvr::Trim(restAt(at)), at);
            return at;
        }
        if (EqualsNoCase(tag, u"NOTE"))
            return CheckNoteStructure(level + 1, at, context);
        if (EqualsNoCase(tag, u"SOUR"))
            return CheckSourceCitationStructure(level + 1, at, context, true);
        if (EqualsNoCase(tag, u"CHAN")) {
            if (changes.repeats())
                addMessageText(context, kError, at, kvr::entry::kFamChangeRepeated,
                               recordOnceText(kvr::entry::kFamChangeRepeated, kMultimediaRecord));
            return CheckChangeDateStructure(level + 1, at, context);
        }
        return CheckForIndividualTag(level + 1, at, context);
    };

    // A stopped or failed walk may have ended before the FILE line, so the missing FILE is
    // reported only after a full one.
    if (!walkChildren(level, index, context, handle) || stopRequested())
        return;
    if (!fileSeen)
        addMessage(context, kError, index, kvr::entry::kMultimediaFileMissing);
} catch (...) {
    reportFailure(QStringLiteral("GEDCOMStrukturen/CheckObjeRecord"));
}
