/*
 * Checks two kinds of family link line, a child's and a spouse's, each with the lines below it.
 * Both look at the pointer on the link line first, then let walkChildren hand over the lines
 * below. The handler returns the index of the last line it dealt with, so the walk can go on from
 * there. Tags the link does not know go to CheckForIndividualTag, and a failed walk gives 0.
 */
#include "checks/GEDCOMStrukturen.h"

#include "checks/AtMostOnce.h"
#include "core/TextEntries.h"
#include "core/TextHelpers.h"

using kvr::EqualsNoCase;

namespace {

constexpr QStringView kPedigrees = u"adopted#birth#foster#sealing";
constexpr QStringView kStatuses = u"challenged | disproven | proven";

} // namespace

qint64 GEDCOMStrukturen::CheckChildToFamilyLinkStructure(qint64 level, qint64 index,
                                                         const QString& context) try {
    if (!isLine(index))
        return index;
    // A value that is no pointer gets no message here; the link's lines are checked still.
    const QStringView value = valueAt(index);
    // Only a pointer that was opened must be closed: "@F1@" passes, "@F1" is reported. The value
    // is trimmed before the end is tested, so blanks after the closing "@" do not matter.
    if (value.startsWith(u'@') && !kvr::TrimView(value).endsWith(u'@'))
        addMessage(context, kError, index, kvr::entry::kChildLinkUnclosed);

    // The counts live for one call, so a person with several family links may have one PEDI and
    // one STAT below each.
    kvr::AtMostOnce pedigrees;
    kvr::AtMostOnce statuses;
    const auto end =
        walkChildren(level, index, context, [&](qint64 next, QStringView tag) -> qint64 {
            if (EqualsNoCase(tag, u"PEDI")) {
                if (pedigrees.repeats())
                    addMessage(context, kError, next, kvr::entry::kPedigreeRepeated);
                if (!kvr::inValueList(kPedigrees, valueAt(next)))
                    addMessage(context, kError, next, kvr::entry::kPedigreeInvalid);
                return next;
            }
            // Under GEDCOM 5.5 a STAT line fails this test and falls through to
            // CheckForIndividualTag, which reports the tag.
            if (GEDCOM551 && EqualsNoCase(tag, u"STAT")) {
                const QStringView status = kvr::TrimView(restAt(next));
                if (!kvr::inList(kStatuses, status))
                    addMessage(context, kError, next, kvr::entry::kChildLinkStatusInvalid,
                               status.toString());
                if (statuses.repeats())
                    addMessage(context, kError, next, kvr::entry::kChildLinkStatusRepeated);
                return next;
            }
            if (EqualsNoCase(tag, u"NOTE"))
                return CheckNoteStructure(level + 1, next, context);
            return CheckForIndividualTag(level + 1, next, context);
        });
    return end ? *end : 0;
} catch (...) {
    reportFailure(QStringLiteral("GEDCOMStrukturen/CheckChildToFamilyLinkStructure"));
    return 0;
}

qint64 GEDCOMStrukturen::CheckSouseToFamilyLinkStructure(qint64 level, qint64 index,
                                                         const QString& context) try {
    if (!isLine(index))
        return index;
    const QStringView value = valueAt(index);
    if (value.startsWith(u'@') && !kvr::TrimView(value).endsWith(u'@'))
        addMessage(context, kError, index, kvr::entry::kSpouseLinkUnclosed);

    // No counts are kept here: NOTE is the only tag this link knows, and it may be repeated.
    const auto end =
        walkChildren(level, index, context, [&](qint64 next, QStringView tag) -> qint64 {
            if (EqualsNoCase(tag, u"NOTE"))
                return CheckNoteStructure(level + 1, next, context);
            return CheckForIndividualTag(level + 1, next, context);
        });
    return end ? *end : 0;
} catch (...) {
    reportFailure(QStringLiteral("GEDCOMStrukturen/CheckSouseToFamilyLinkStructure"));
    return 0;
}
