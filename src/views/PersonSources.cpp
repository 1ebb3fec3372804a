#include "views/PersonSources.h"

#include "core/TextHelpers.h"
#include "gedcom/Document.h"
#include "gedcom/GedcomLine.h"

namespace kvr {

QStringView PersonSources::lineAt(qint64 index) const {
    if (index < 0 || index >= lines.size())
        return {};
    return lines.at(index);
}

std::optional<qint64> PersonSources::levelAt(qint64 index) const {
    if (index < 0 || index >= lines.size())
        return std::nullopt;
    return levelNumber(lines.at(index));
}

qint64 PersonSources::recordLine(const RecordDictionary& dictionary, QStringView key) {
    const qint64* line = dictionary.find(key);
    return line ? *line : -1;
}

PersonSources personSourcesOf(const Document& document) {
    return {document.lines(), document.lineIndex(RecordType::FAM),
            document.lineIndex(RecordType::INDI), document.lineIndex(RecordType::NOTE)};
}

QString pointerKey(QStringView line, QStringView type) {
    QString key;
    const QStringView reference = NthFieldView(line, u"@", 2);
    key.reserve(reference.size() + type.size() + 3);
    key.append(u'@');
    key.append(reference);
    key.append(u"@ ");
    key.append(type);
    return key;
}

} // namespace kvr
