#include "search/LineReplacement.h"

#include "core/TextHelpers.h"
#include "gedcom/Document.h"
#include "search/RegexSubject.h"

#include <utility>

namespace kvr {

namespace {

/// The lines from line 1 on that replaced changes: replaced gives a line's new text, or a null
/// string when nothing in it matches.
template <typename Fn> Replacement replaceLinesBy(const Document& document, Fn&& replaced) {
    Replacement result;
    const qsizetype count = document.lineCount();
    for (qsizetype i = 1; i < count; ++i) {
        const QStringView line = document.line(i);
        QString text = replaced(line);
        if (text.isNull() || text == line)
            continue;
        result.lines.append(i);
        result.texts.append(std::move(text));
    }
    return result;
}

/// Appends with to out, each group reference replaced by that group of match in line.
void appendExpanded(QString& out, QStringView line, const QRegularExpressionMatch& match,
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
            out.append(line.mid(start, match.capturedLength(group)));
        i += length - 1;
    }
}

} // namespace

Replacement replaceText(const Document& document, QStringView find, QStringView with) {
    if (find.isEmpty())
        return {};
    return replaceLinesBy(document, [&](QStringView line) {
        return InStr(line, find) > 0 ? ReplaceAll(line.toString(), find, with) : QString();
    });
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
    return replaceLinesBy(document, [&](QStringView line) {
        const RegexSubject subject(line);
        return pattern.match(subject.view()).hasMatch() ? replaceMatches(line, pattern, with)
                                                        : QString();
    });
}

QString replaceMatches(QStringView line, const QRegularExpression& pattern, QStringView with) {
    const RegexSubject subject(line);
    QRegularExpressionMatchIterator matches = pattern.globalMatch(subject.view());
    if (!matches.hasNext())
        return line.toString();
    const int groups = pattern.captureCount();
    QString out;
    out.reserve(line.size());
    qsizetype from = 0;
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        out.append(line.mid(from, match.capturedStart() - from));
        appendExpanded(out, line, match, with, groups);
        from = match.capturedEnd();
    }
    out.append(line.mid(from));
    return out;
}

void applyReplacement(Document& document, const Replacement& replacement) {
    document.replaceLinesAt(replacement.lines, replacement.texts);
}

} // namespace kvr
