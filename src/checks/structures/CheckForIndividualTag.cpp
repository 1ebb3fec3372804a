#include "checks/GEDCOMStrukturen.h"

namespace {

constexpr qsizetype kTagWithBadCharacters = 579;
constexpr qsizetype kTagNotAllowedHere = 181;
constexpr qsizetype kTagNotIn55 = 493;
constexpr qsizetype kTagNotIn551 = 195;

} // namespace

qint64 GEDCOMStrukturen::CheckForIndividualTag(qint64 level, qint64 index,
                                               const QString& context) try {
    if (!isLine(index))
        return index;
    const QStringView tag = tagAt(index);
    if (tag.startsWith(u'_')) {
        if (kvr::countBadTagCharacters(tag) > 0)
            addMessage(context, kError, index, kTagWithBadCharacters, tag.toString());
    } else {
        qsizetype entry;
        if (GEDCOM551)
            entry = kvr::inList(TagList551, tag) ? kTagNotAllowedHere : kTagNotIn551;
        else
            entry = kvr::inList(TagList55, tag) ? kTagNotAllowedHere : kTagNotIn55;
        addMessage(context, kError, index, entry, tag.toString());
    }
    return passOverDeeper(level, index);
} catch (...) {
    reportFailure(QStringLiteral("GEDCOMStrukturen/CheckForIndividualTag"));
    return 0;
}
