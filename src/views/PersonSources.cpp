/*
 * Gives the person views guarded access to line levels and finds records by keys built from
 * pointers.
 */
#include "views/PersonSources.h"

#include "core/TextHelpers.h"
#include "gedcom/Document.h"

namespace kvr {

std::optional<qint64> PersonSources::levelAt(qint64 index) const {
    // The range test comes first, so the outline is only asked about lines it has.
    if (index < 0 || index >= outline->size() || !outline->hasLevel(index))
        return std::nullopt;
    return outline->level(index);
}

qint64 PersonSources::recordLine(const RecordDictionary& dictionary, QStringView key) {
    const qint64* line = dictionary.find(key);
    return line ? *line : -1;
}

PersonSources personSourcesOf(const Document& document) {
    // The values are matched to the members by position, so their order must follow the struct's.
    return {document.outline(), document.lineIndex(RecordType::FAM),
            document.lineIndex(RecordType::INDI), document.lineIndex(RecordType::NOTE)};
}

QString pointerKey(QStringView pointer, QStringView type) {
    QString key;
    const QStringView reference = NthFieldView(pointer, u"@", 2);
    // The 3 covers two "@" and a blank: "@F1@ FAM" is 2 + 3 + 3 = 8 characters.
    key.reserve(reference.size() + type.size() + 3);
    key.append(u'@');
    key.append(reference);
    key.append(u"@ ");
    key.append(type);
    return key;
}

} // namespace kvr
