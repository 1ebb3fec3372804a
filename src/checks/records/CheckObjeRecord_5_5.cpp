/*
 * Checks the two multimedia forms of GEDCOM 5.5: the record that carries its data in a BLOB, and
 * the structure that refers to a FILE. Both count their tags during a walk over the direct
 * sub-lines and test for the required ones afterwards, putting those messages on the last line of
 * the structure. The record check returns nothing, while the structure check returns the last line
 * it consumed so that its caller can go on from there.
 */
#include "checks/GEDCOMStrukturen.h"

#include "checks/AtMostOnce.h"
#include "core/TextEntries.h"
#include "core/TextHelpers.h"

#include <algorithm>

using kvr::EqualsNoCase;

namespace {

constexpr QStringView kMultimediaRecord = u"<MULTIMEDIA_RECORD>";

} // namespace

// Both walks end at the first line not at level + 1, deeper or shallower.

void GEDCOMStrukturen::CheckObjeRecord_5_5(qint64 level, qint64 index, const QString& context) try {
    if (!isLine(index))
        return;
    kvr::AtMostOnce forms;
    kvr::AtMostOnce blobs;
    kvr::AtMostOnce objes;
    kvr::AtMostOnce changes;

    const auto blobLines = [&](qint64 at) -> qint64 {
        // With the record at level 0, BLOB stands at level 1 and its CONT lines at level 2.
        const auto end = walkChildren(level + 1, at, context, [&](qint64 next, QStringView tag) {
            if (EqualsNoCase(tag, u"CONT"))
                return CheckNoSubStructure(context, level + 2, kvr::tagText(tag), next);
            return CheckForIndividualTag(level + 2, next, context);
        });
        return end ? *end : kWalkFailed;
    };
    const auto handle = [&](qint64 at, QStringView tag) -> qint64 {
        if (EqualsNoCase(tag, u"FORM")) {
            if (forms.repeats())
                addMessage(context, kError, at, kvr::entry::kMultimediaFormRepeated);
            return at;
        }
        if (EqualsNoCase(tag, u"TITL"))
            return at;
        if (EqualsNoCase(tag, u"BLOB")) {
            if (blobs.repeats())
                addMessage(context, kError, at, kvr::entry::kBlobRepeated);
            return blobLines(at);
        }
        if (EqualsNoCase(tag, u"OBJE")) {
            // A repeated OBJE gets only this message; its pointer is not tested.
            if (objes.repeats()) {
                addMessage(context, kError, at, kvr::entry::kMultimediaObjeRepeated);
                return at;
            }
            // 0 stands for a well-formed pointer, and another value is passed on to the message.
            const qsizetype fault = kvr::pointerFault(kvr::TrimView(restAt(at)));
            if (fault != 0)
                addMessage(text(kvr::entry::kInvalidReference), kError, at, fault);
            return at;
        }
        if (EqualsNoCase(tag, u"REFN"))
            return checkReferenceTypes(level, at, context, kMultimediaRecord);
        if (EqualsNoCase(tag, u"RIN"))
            return at;
        if (EqualsNoCase(tag, u"NOTE"))
            return CheckNoteStructure(level + 1, at, context);
        if (EqualsNoCase(tag, u"CHAN")) {
            if (changes.repeats())
                addMessageText(context, kError, at, kvr::entry::kFamChangeRepeated,
                               recordOnceText(kvr::entry::kFamChangeRepeated, kMultimediaRecord));
            return CheckChangeDateStructure(level + 1, at, context);
        }
        return CheckForIndividualTag(level + 1, at, context);
    };

    const auto end = walkChildren(level, index, context, handle);
    if (!end)
        return;
    // The end may lie behind the last line when the file ends with the record, and a message needs
    // a line that exists.
    const qint64 last = std::min(*end, lastIndex());
    // The repeated case was reported during the walk, so only a count of 0 is left to test here.
    if (blobs.count() == 0)
        addMessage(context, kError, last, kvr::entry::kBlobMissing);
    if (forms.count() == 0)
        addMessage(context, kError, last, kvr::entry::kMultimediaFormatMissing);
} catch (...) {
    reportFailure(QStringLiteral("GEDCOMStrukturen/CheckObjeRecord_5_5"));
}

qint64 GEDCOMStrukturen::CheckMultimediaRecord_5_5(qint64 level, qint64 index,
                                                   const QString& context) try {
    // For an index that is no line the caller gets the same index back and nothing is consumed.
    if (!isLine(index))
        return index;
    kvr::AtMostOnce forms;
    kvr::AtMostOnce titles;
    kvr::AtMostOnce files;

    // TITL and FILE share one message that names the tag; FORM has a message of its own and is
    // counted apart.
    const auto once = [&](kvr::AtMostOnce& count, qint64 at, QStringView tag) {
        if (count.repeats())
            addMessage(context, kError, at, kvr::entry::kLinkTagRepeated, tag.toString());
        return at;
    };
    // level is the level of the head line itself, so the sub-lines are expected at level + 1.
    const auto end = walkChildren(level, index, context, [&](qint64 at, QStringView tag) -> qint64 {
        if (EqualsNoCase(tag, u"FORM")) {
            if (forms.repeats())
                addMessage(context, kError, at, kvr::entry::kMultimediaFormRepeated);
            return at;
        }
        if (EqualsNoCase(tag, u"TITL"))
            return once(titles, at, tag);
        if (EqualsNoCase(tag, u"FILE"))
            return once(files, at, tag);
        if (EqualsNoCase(tag, u"NOTE"))
            return CheckNoteStructure(level + 1, at, context);
        return CheckForIndividualTag(level + 1, at, context);
    });
    // 0 tells the caller that the walk failed. The counts are incomplete then, so no missing tag
    // is reported.
    if (!end)
        return 0;
    const qint64 last = std::min(*end, lastIndex());
    if (forms.count() == 0)
        addMessage(context, kError, last, kvr::entry::kMultimediaFormatMissing);
    // Two FILE lines give only the repeated message from the walk; this one needs a count of 0.
    if (files.count() == 0)
        addMessage(context, kError, last, kvr::entry::kMultimediaFileReferenceMissing);
    return last;
} catch (...) {
    reportFailure(QStringLiteral("GEDCOMStrukturen/CheckMultimediaRecord_5_5"));
    // A handler of a function with a result must return one itself; 0 is the same failure value as
    // above.
    return 0;
}
