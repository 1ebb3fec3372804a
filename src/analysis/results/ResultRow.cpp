#include "analysis/results/ResultRow.h"

#include "core/TextEntries.h"
#include "core/TextHelpers.h"

namespace kvr {

namespace {

QString lineNumber(const Message& message) {
    return message.line > 0 ? QString::number(message.line) : QString();
}

/// text without its blanks at the ends: text itself, which costs no copy, when it has none.
QString trimmedShared(const QString& text) {
    const QStringView trimmed = TrimView(text);
    return trimmed.size() == text.size() ? text : trimmed.toString();
}

ResultRow rowOf(const Message& message, const TextTable& texts, QString lineCell, QString comment,
                QString text) {
    return {{message.source, severityWord(message.severity, texts), std::move(lineCell),
             std::move(comment)},
            message.line,
            std::move(text),
            message.severity,
            message.repair,
            false};
}

} // namespace

qint64 LineIndexOfRow(const ResultRow& row) {
    return row.line > 0 ? row.line - 1 : -1;
}

ResultRow resultsRow(const Message& message, const TextTable& texts) {
    if (message.line <= 0) {
        QString comment = trimmedShared(message.text);
        QString text = comment;
        return rowOf(message, texts, QString(), std::move(comment), std::move(text));
    }
    // The comment is the trimmed line part and text, built in one piece; the text is the
    // comment after its line part.
    QString number = lineNumber(message);
    const QString& word = textAt(texts, entry::kLine);
    const QStringView rest = RTrimView(message.text);
    QString comment;
    comment.reserve(word.size() + number.size() + rest.size() + 4);
    comment.append(u'(');
    comment.append(word);
    comment.append(u' ');
    comment.append(number);
    comment.append(u')');
    QString text;
    if (!rest.isEmpty()) {
        comment.append(u' ');
        comment.append(rest);
        text = rest.size() == message.text.size() ? message.text : rest.toString();
    }
    return rowOf(message, texts, std::move(number), std::move(comment), std::move(text));
}

ResultRow notesRow(const Message& message, const TextTable& texts) {
    QString comment = trimmedShared(message.text);
    return rowOf(message, texts, lineNumber(message), comment, comment);
}

ResultRow headerRow(const Message& message, const TextTable& texts) {
    return rowOf(message, texts, QString(), linePart(message.line, texts) + message.text,
                 message.text);
}

ResultRow plainRow(const QString& result, const QString& comment) {
    ResultRow row;
    row.cells = {QString(), result, QString(), comment};
    row.text = comment;
    return row;
}

} // namespace kvr
