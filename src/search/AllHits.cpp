#include "search/AllHits.h"

#include "core/TextHelpers.h"
#include "gedcom/Document.h"
#include "search/RegexSubject.h"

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

QList<qint64> linesMatching(const Document& document, const QRegularExpression& pattern) {
    QList<qint64> hits;
    const qint64 count = document.lineCount();
    for (qint64 i = 0; i < count; ++i) {
        const RegexSubject subject(document.line(i));
        if (pattern.match(subject.view()).hasMatch())
            hits.append(i);
    }
    return hits;
}

} // namespace kvr
