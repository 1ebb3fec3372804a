/*
 * Takes the tags that a calling check has no rule for, reports them by kind and returns what
 * passOverDeeper gives for the line. A tag with a leading underscore is tested for its characters
 * only.
 */
#include "checks/GEDCOMStrukturen.h"

#include "core/TextEntries.h"

qint64 GEDCOMStrukturen::CheckForIndividualTag(qint64 level, qint64 index,
                                               const QString& context) try {
    if (!isLine(index))
        return index;
    const QStringView tag = tagAt(index);
    if (tag.startsWith(u'_')) {
        if (kvr::countBadTagCharacters(tag) > 0)
            addMessage(context, kError, index, kvr::entry::kTagWithInvalidCharacters,
                       tag.toString());
    } else {
        // A tag listed for the GEDCOM version in force exists but is misplaced; one that is not
        // listed is unknown to that version.
        qsizetype entry;
        if (GEDCOM551)
            entry = kvr::inTagList(TagList551, tag) ? kvr::entry::kTagNotAllowedHere
                                                    : kvr::entry::kTagNotAllowedIn551;
        else
            entry = kvr::inTagList(TagList55, tag) ? kvr::entry::kTagNotAllowedHere
                                                   : kvr::entry::kTagNotAllowedIn55;
        addMessage(context, kError, index, entry, tag.toString());
    }
    return passOverDeeper(level, index);
} catch (...) {
    reportFailure(QStringLiteral("GEDCOMStrukturen/CheckForIndividualTag"));
    return 0;
}
