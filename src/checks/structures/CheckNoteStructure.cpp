/*
 * Checks a note, which is either a pointer to a note record or text continued by CONT and CONC
 * lines, and gives back the index its walk ended on, or 0 on failure.
 */
#include "checks/GEDCOMStrukturen.h"

#include "core/TextEntries.h"
#include "core/TextHelpers.h"

qint64 GEDCOMStrukturen::CheckNoteStructure(qint64 level, qint64 index,
                                            const QString& context) try {
    if (!isLine(index))
        return index;
    // A doubled "@@" stands for one "@" of a text: a text that begins with one is no pointer.
    const QString value = kvr::ReplaceAll(kvr::Trim(valueAt(index)), u"@@", u"");
    const bool pointer = value.startsWith(u'@');
    if (pointer && !kvr::TrimView(value).endsWith(u'@'))
        addMessage(context, kError, index, kvr::entry::kNoteReferenceUnclosed);

    const auto end = walkChildren(level, index, context, [&](qint64 next, QStringView tag) {
        // Only a text can be continued: below a pointer, CONT and CONC drop to the fallback like
        // other tags.
        if (!pointer && (kvr::EqualsNoCase(tag, u"CONT") || kvr::EqualsNoCase(tag, u"CONC")))
            return CheckNoSubStructure(context, level + 1, kvr::tagText(tag), next);
        // With GEDCOM551 set, a SOUR below a note goes to the fallback.
        if (!GEDCOM551 && kvr::EqualsNoCase(tag, u"SOUR"))
            return CheckSourceCitationStructure(level + 1, next, context, true);
        return CheckForIndividualTag(level + 1, next, context);
    });
    return end ? *end : 0;
} catch (...) {
    reportFailure(QStringLiteral("GEDCOMStrukturen/CheckNoteStructure"));
    return 0;
}
