#include "search/LineScan.h"

#include "core/TextHelpers.h"
#include "gedcom/Document.h"
#include "search/RegexSubject.h"

#include <algorithm>

namespace kvr {

LineHit findTerm(const Document& document, qint64 from, QStringView term) {
    if (term.isEmpty())
        return {};
    const qint64 count = document.lineCount();
    for (qint64 i = std::max<qint64>(0, from); i < count; ++i) {
        const QStringView line = document.line(i);
        // InStr counts from 1 and gives 0 for no hit, so a term opening the line has at 1 and
        // start 0.
        const qsizetype at = InStr(line, term);
        if (at > 0)
            return {i, at - 1, term.size()};
    }
    return {};
}

LineHit findPattern(const Document& document, qint64 from, const QRegularExpression& pattern) {
    const qint64 count = document.lineCount();
    for (qint64 i = std::max<qint64>(0, from); i < count; ++i) {
        const RegexSubject subject(document.line(i));
        const QRegularExpressionMatch match = subject.firstMatch(pattern);
        // Must come before hasMatch, which is false here too and would let the scan skip the line.
        if (!match.isValid())
            return {i, 0, 0, false};
        if (match.hasMatch())
            return {i, match.capturedStart(), match.capturedLength()};
    }
    return {};
}

} // namespace kvr
