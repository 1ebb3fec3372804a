/*
 * Tells known tags from words of running text that stand where a tag would. The grammar lists, the
 * list below and the tags of the anonymisation rules are merged into one sorted list on the first
 * call; record types are asked for separately.
 */
#include "tools/KnownTags.h"

#include "gedcom/GrammarTags.h"
#include "tools/AnonymiseRules.h"
#include "tools/TextMask.h"

#include <QString>

#include <algorithm>
#include <vector>

namespace kvr {

namespace {

/// The tags of the newer grammar that the walk reads, and those it looks for above a line
/// (a source template's FIELD).
constexpr QStringView kOtherTags =
    u"CREA#CROP#EXID#FIELD#HEIGHT#INIL#LEFT#MIME#NO#PHRASE#SCHMA#SDATE#SNOTE#TAG#TOP#TRAN#UID#"
    u"WIDTH";

bool lessNoCase(QStringView a, QStringView b) {
    return a.compare(b, Qt::CaseInsensitive) < 0;
}

} // namespace

bool isKnownTag(QStringView tag) {
    static const std::vector<QString> known = [] {
        std::vector<QString> tags;
        for (const QStringView list : {kGrammarTags551, kGrammarTags55, kOtherTags})
            for (const QStringView listed : list.tokenize(u'#'))
                tags.push_back(listed.toString());
        for (const AnonymiseRule& rule : anonymiseRules())
            if (!rule.tag.isEmpty())
                tags.push_back(rule.tag.toString());
        std::sort(tags.begin(), tags.end(), lessNoCase);
        return tags;
    }();
    // The search has to use the same order as the sort, lessNoCase, or it would miss entries.
    // Duplicates from the merged lists do no harm to it.
    return std::binary_search(known.begin(), known.end(), tag, lessNoCase) ||
           isRecordTypeTag(inCapitals(tag));
}

bool isTextTag(QStringView tag) {
    return !tag.isEmpty() && !tag.startsWith(u'_') && !tag.startsWith(u'@') && !isKnownTag(tag) &&
           !isKnownTag(masked(tag));
}

QString inCapitals(QStringView tag) {
    QString out = tag.toString();
    for (QChar& c : out) {
        // Changes a to z only, one for one; toUpper would turn "ß" into "SS" and change the
        // length.
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - u'a' + u'A');
    }
    return out;
}

} // namespace kvr
