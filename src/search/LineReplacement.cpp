#include "search/LineReplacement.h"

#include "core/TextHelpers.h"
#include "gedcom/Document.h"
#include "search/RegexSubject.h"

#include <utility>

namespace kvr {

namespace {

/// Replaces each line from line 1 on by what replaced gives for it.
template <typename Fn> Replacement replaceLinesBy(const Document& document, Fn&& replaced) {
    Replacement result;
    const qsizetype count = document.lineCount();
    if (count < 2)
        return result;
    result.lines.reserve(count - 1);
    for (qsizetype i = 1; i < count; ++i) {
        const QString line = document.line(i).toString();
        QString text = replaced(line);
        if (text != line)
            ++result.changed;
        result.lines.append(std::move(text));
    }
    return result;
}

/// Appends with to out, each group reference replaced by that group of match in line.
void appendExpanded(QString& out, const QString& line, const QRegularExpressionMatch& match,
                    QStringView with, int groups) {
    const qsizetype size = with.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = with.at(i);
        const int first = c == u'\\' && i + 1 < size ? with.at(i + 1).digitValue() : -1;
        if (first <= 0 || first > groups) {
            out.append(c);
            continue;
        }
        int group = first;
        qsizetype length = 2;
        if (i + 2 < size) {
            const int second = with.at(i + 2).digitValue();
            if (second >= 0 && first * 10 + second <= groups) {
                group = first * 10 + second;
                length = 3;
            }
        }
        const qsizetype start = match.capturedStart(group);
        if (start >= 0)
            out.append(QStringView(line).mid(start, match.capturedLength(group)));
        i += length - 1;
    }
}

} // namespace

Replacement replaceText(const Document& document, QStringView find, QStringView with) {
    if (find.isEmpty())
        return {};
    return replaceLinesBy(document,
                          [&](const QString& line) { return ReplaceAll(line, find, with); });
}

QRegularExpression replacementPattern(const QString& pattern, bool ignoreCase) {
    QRegularExpression::PatternOptions options = QRegularExpression::MultilineOption;
    if (ignoreCase)
        options |= QRegularExpression::CaseInsensitiveOption;
    QRegularExpression expression(QStringLiteral("(*ANY)") + pattern, options);
    expression.optimize();
    return expression;
}

Replacement replacePattern(const Document& document, const QRegularExpression& pattern,
                           QStringView with) {
    return replaceLinesBy(document,
                          [&](const QString& line) { return replaceMatches(line, pattern, with); });
}

QString replaceMatches(const QString& line, const QRegularExpression& pattern, QStringView with) {
    const RegexSubject subject(line);
    QRegularExpressionMatchIterator matches = pattern.globalMatch(subject.view());
    if (!matches.hasNext())
        return line;
    const int groups = pattern.captureCount();
    QString out;
    out.reserve(line.size());
    qsizetype from = 0;
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        out.append(QStringView(line).mid(from, match.capturedStart() - from));
        appendExpanded(out, line, match, with, groups);
        from = match.capturedEnd();
    }
    out.append(QStringView(line).mid(from));
    return out;
}

void applyReplacement(Document& document, const Replacement& replacement) {
    if (replacement.changed > 0)
        document.replaceLines(1, replacement.lines.size(), replacement.lines);
}

} // namespace kvr
