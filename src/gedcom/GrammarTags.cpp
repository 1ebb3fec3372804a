/*
 * Looks a tag up by binary search in a table merged from two grammar lists, or by linear scan
 * among the record types; both matches are case-sensitive.
 */
#include "gedcom/GrammarTags.h"

#include "core/RecordTypes.h"

#include <QString>

#include <algorithm>
#include <vector>

namespace kvr {

bool isGrammarTag(QStringView tag) {
    // Built once, on the first call, even when threads filling an outline arrive together.
    static const std::vector<QString> tags = [] {
        std::vector<QString> all;
        for (const QStringView list : {kGrammarTags551, kGrammarTags55})
            for (const QStringView listed : list.tokenize(u'#'))
                all.push_back(listed.toString());
        // Brings duplicates from the two lists together for unique, and gives binary_search its
        // order.
        std::sort(all.begin(), all.end());
        all.erase(std::unique(all.begin(), all.end()), all.end());
        return all;
    }();
    return std::binary_search(tags.begin(), tags.end(), tag,
                              [](QStringView a, QStringView b) { return a.compare(b) < 0; });
}

bool isRecordTypeTag(QStringView tag) {
    return std::any_of(kRecordTypeTags.begin(), kRecordTypeTags.end(), [&](auto type) {
        return tag == QStringView(type.data(), qsizetype(type.size()));
    });
}

} // namespace kvr
