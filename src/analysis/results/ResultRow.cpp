#include "analysis/results/ResultRow.h"

#include "core/TextHelpers.h"

namespace kvr {

namespace {

QString lineNumber(const Message& message) {
    return message.line > 0 ? QString::number(message.line) : QString();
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
    const QString line = linePart(message.line, texts);
    QString comment = Trim(line + message.text);
    QString text = comment.mid(line.size());
    return rowOf(message, texts, lineNumber(message), std::move(comment), std::move(text));
}

ResultRow notesRow(const Message& message, const TextTable& texts) {
    QString comment = Trim(message.text);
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
