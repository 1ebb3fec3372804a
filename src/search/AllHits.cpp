#include "search/AllHits.h"

#include "core/TextHelpers.h"
#include "gedcom/Document.h"

namespace kvr {

QList<qint64> linesHolding(const Document& document, QStringView term) {
    QList<qint64> hits;
    if (term.isEmpty())
        return hits;
    const qint64 count = document.lineCount();
    for (qint64 i = 0; i < count; ++i) {
        if (InStr(QStringView(document.line(i)), term) > 0)
            hits.append(i);
    }
    return hits;
}

PatternHits linesMatching(const Document& document, const QRegularExpression& pattern) {
    PatternHits hits;
    const qint64 count = document.lineCount();
    for (qint64 i = 0; i < count; ++i) {
        const RegexSubject subject(document.line(i));
        const QRegularExpressionMatch match = subject.firstMatch(pattern);
        if (!match.isValid())
            hits.undecided.add(i);
        else if (match.hasMatch())
            hits.lines.append(i);
    }
    return hits;
}

} // namespace kvr
