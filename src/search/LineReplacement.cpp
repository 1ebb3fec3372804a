#include "search/LineReplacement.h"

#include "core/ResourceShortage.h"
#include "core/TextHelpers.h"
#include "gedcom/Document.h"
#include "gedcom/LineStore.h"
#include "search/RegexSubject.h"
#include "search/ScanProgress.h"

#include <utility>

namespace kvr {

namespace {

/// The lines from line 1 on that replaced changes: replaced gives a line's new text, a null
/// string when nothing in it matches, or nothing when the line could not be decided, where the
/// replacement stops.
template <typename Fn>
Replacement replaceLinesBy(const LineStore& lines, ScanProgress* progress, Fn&& replaced) {
    Replacement result;
    ResultGrowth growth;
    const qsizetype count = lines.size();
    for (qsizetype i = 1; i < count; ++i) {
        if (progress && progress->stopsAt(i)) {
            result.stopped = true;
            break;
        }
        const QStringView line = lines.at(i);
        std::optional<QString> text = replaced(line);
        if (!text) {
            result.undecided = i;
            break;
        }
        if (text->isNull() || *text == line)
            continue;
        growth.add(sizeof(qsizetype) + sizeof(QString) + sizeof(QChar) * size_t(text->size()));
        result.lines.append(i);
        result.texts.append(std::move(*text));
    }
    if (!result.complete()) {
        result.lines.clear();
        result.texts.clear();
    }
    return result;
}

/// Calls each with every match of pattern in subject, as a global match gives them (after an
/// empty match: a match that is not empty at the same place, or else the next one from one
/// character on). False when the engine gave up before the end of subject.
template <typename Fn>
bool forEachMatch(QStringView subject, const ReplacementPattern& pattern, Fn&& each) {
    qsizetype offset = 0;
    bool afterEmpty = false;
    for (;;) {
        QRegularExpressionMatch match;
        if (afterEmpty) {
            match = matchTellingShortage([&] {
                return pattern.notEmptyAtStart.match(subject, offset,
                                                     QRegularExpression::NormalMatch,
                                                     QRegularExpression::AnchorAtOffsetMatchOption);
            });
            if (match.isValid() && !match.hasMatch()) {
                // A surrogate pair is one character; a line holds no line end.
                ++offset;
                if (offset < subject.size() && subject[offset].isLowSurrogate())
                    ++offset;
                if (offset > subject.size())
                    return true;
                match =
                    matchTellingShortage([&] { return pattern.pattern.match(subject, offset); });
            }
        } else {
            match = matchTellingShortage([&] { return pattern.pattern.match(subject, offset); });
        }
        if (!match.isValid())
            return false;
        if (!match.hasMatch())
            return true;
        each(match);
        offset = match.capturedEnd();
        afterEmpty = match.capturedLength() == 0;
    }
}

/// What the matches of a pattern make of one line.
struct LineOutcome {
    /// False when the engine gave up on the line.
    bool decided = true;
    bool matched = false;
    /// The line with its matches replaced, when one matched.
    QString text;
};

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

/// line with every match of pattern replaced by with, as replaceMatches gives it.
LineOutcome replacedLine(QStringView line, const ReplacementPattern& pattern, QStringView with) {
    const RegexSubject subject(line);
    const int groups = pattern.pattern.captureCount();
    LineOutcome outcome;
    qsizetype from = 0;
    outcome.decided =
        forEachMatch(subject.view(), pattern, [&](const QRegularExpressionMatch& match) {
            if (!outcome.matched) {
                outcome.matched = true;
                outcome.text.reserve(line.size());
            }
            outcome.text.append(line.mid(from, match.capturedStart() - from));
            appendExpanded(outcome.text, line, match, with, groups);
            from = match.capturedEnd();
        });
    if (outcome.matched)
        outcome.text.append(line.mid(from));
    return outcome;
}

} // namespace

Replacement replaceText(const LineStore& lines, QStringView find, QStringView with,
                        ScanProgress* progress) {
    if (find.isEmpty())
        return {};
    return replaceLinesBy(lines, progress, [&](QStringView line) -> std::optional<QString> {
        return InStr(line, find) > 0 ? ReplaceAll(line.toString(), find, with) : QString();
    });
}

ReplacementPattern replacementPattern(const QString& pattern, bool ignoreCase) {
    QRegularExpression::PatternOptions options = QRegularExpression::MultilineOption;
    if (ignoreCase)
        options |= QRegularExpression::CaseInsensitiveOption;
    const QString anyLineEnd = QStringLiteral("(*ANY)") + pattern;
    ReplacementPattern compiled{
        QRegularExpression(anyLineEnd, options),
        QRegularExpression(QStringLiteral("(*NOTEMPTY_ATSTART)") + anyLineEnd, options)};
    compiled.pattern.optimize();
    compiled.notEmptyAtStart.optimize();
    return compiled;
}

Replacement replacePattern(const LineStore& lines, const ReplacementPattern& pattern,
                           QStringView with, ScanProgress* progress) {
    return replaceLinesBy(lines, progress, [&](QStringView line) -> std::optional<QString> {
        LineOutcome outcome = replacedLine(line, pattern, with);
        if (!outcome.decided)
            return std::nullopt;
        return outcome.matched ? std::move(outcome.text) : QString();
    });
}

std::optional<QString> replaceMatches(QStringView line, const ReplacementPattern& pattern,
                                      QStringView with) {
    LineOutcome outcome = replacedLine(line, pattern, with);
    if (!outcome.decided)
        return std::nullopt;
    return outcome.matched ? std::move(outcome.text) : line.toString();
}

void applyReplacement(Document& document, const Replacement& replacement) {
    if (!replacement.complete())
        return;
    document.replaceLinesAt(replacement.lines, replacement.texts);
}

} // namespace kvr
