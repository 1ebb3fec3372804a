/*
 * Reports the tag of one line and then hands over to passOverDeeper for the index to return. A tag
 * that starts with "_" is judged by its characters and may pass without a message. Any other tag
 * gets exactly one error, chosen by whether the tag list of the GEDCOM version in force contains
 * it. An index that is no line comes back unchanged, and a reported exception gives 0.
 */
#include "checks/GEDCOMStrukturen.h"

#include "core/ErrorReport.h"

namespace {

constexpr qsizetype kTagWithBadCharacters = 579;
constexpr qsizetype kTagNotAllowedHere = 181;
constexpr qsizetype kTagNotIn55 = 493;
constexpr qsizetype kTagNotIn551 = 195;

bool isUserTagCharacter(char16_t c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') ||
           c == u'_';
}

/// Number of code points of tag outside the user-tag alphabet; a surrogate pair is one.
int countBadCharacters(QStringView tag) {
    int bad = 0;
    for (qsizetype i = 0; i < tag.size(); ++i) {
        const QChar c = tag[i];
        // "_A-ä" counts 2, for "-" and "ä". A surrogate without its partner fails the alphabet
        // test and counts as one.
        if (c.isHighSurrogate() && i + 1 < tag.size() && tag[i + 1].isLowSurrogate())
            ++i;
        else if (isUserTagCharacter(c.unicode()))
            continue;
        ++bad;
    }
    return bad;
}

} // namespace

qint64 GEDCOMStrukturen::CheckForIndividualTag(qint64 level, qint64 index,
                                               const QString& context) try {
    if (!isLine(index))
        return index;
    const QStringView tag = tagAt(index);
    if (tag.startsWith(u'_')) {
        const int bad = countBadCharacters(tag);
        // The same message is added once per bad character, so a tag with two of them gets it
        // twice.
        for (int k = 0; k < bad; ++k)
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
    kvr::reportCurrentException(QStringLiteral("GEDCOMStrukturen/CheckForIndividualTag"));
    return 0;
}
