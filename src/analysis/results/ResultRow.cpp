/*
 * Builds the rows of the result lists from messages and later marks them corrected. Each message
 * builder prepares the line cell, the comment and the text, then passes them to one helper that
 * adds the message's typed facts and starts the row uncorrected. Texts that need no change share
 * the message's string; new ones go into the caller's blocks.
 */
#include "analysis/results/ResultRow.h"

#include "core/TextEntries.h"
#include "core/TextHelpers.h"

#include <algorithm>

namespace kvr {

namespace {

/// The decimal digits of a line number (at least 1) in buffer, which they end; returns them.
QStringView digitsOf(qint64 line, std::array<char16_t, 20>& buffer) {
    // Fills from the back, since division yields the last digit first: 120 writes 0, 2, 1. The
    // view points into buffer, so it must not outlive it.
    qsizetype start = qsizetype(buffer.size());
    do {
        buffer[std::size_t(--start)] = char16_t(u'0' + line % 10);
        line /= 10;
    } while (line > 0);
    return QStringView(buffer.data() + start, qsizetype(buffer.size()) - start);
}

QString lineNumber(const Message& message, SharedTextBlocks& blocks) {
    if (message.line <= 0)
        return QString();
    std::array<char16_t, 20> buffer;
    return blocks.copy(digitsOf(message.line, buffer));
}

/// text without its blanks at the ends: text itself, which costs no copy, when it has none.
QString trimmedShared(const QString& text, SharedTextBlocks& blocks) {
    const QStringView trimmed = TrimView(text);
    return trimmed.size() == text.size() ? text : blocks.copy(trimmed);
}

ResultRow rowOf(const Message& message, const TextTable& texts, QString lineCell, QString comment,
                QString text) {
    // The order must match ResultColumn within the cells and the fields of ResultRow after them.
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

qint64 CorrectedErrorRows(const std::vector<ResultRow>& rows) {
    // Correction leaves the severity unchanged, so a corrected error still counts as an error row
    // here.
    return std::count_if(rows.begin(), rows.end(), [](const ResultRow& row) {
        return row.severity == Severity::Error && row.corrected;
    });
}

ResultRow CorrectedRow(ResultRow row, const TextTable& texts) {
    row.corrected = true;
    row[ColumnResult] = textAt(texts, entry::kCorrected);
    return row;
}

ResultRow resultsRow(const Message& message, const TextTable& texts, SharedTextBlocks& blocks) {
    if (message.line <= 0) {
        QString comment = trimmedShared(message.text, blocks);
        QString text = comment;
        return rowOf(message, texts, QString(), std::move(comment), std::move(text));
    }
    // The comment is the trimmed line part and text; the text is the comment after its line
    // part.
    std::array<char16_t, 20> buffer;
    const QStringView digits = digitsOf(message.line, buffer);
    // Only the end is trimmed: leading blanks stand after the line part, inside the comment, and
    // stay.
    const QStringView rest = RTrimView(message.text);
    const QString& word = textAt(texts, entry::kLine);
    QString comment = rest.isEmpty() ? blocks.joined({u"(", word, u" ", digits, u")"})
                                     : blocks.joined({u"(", word, u" ", digits, u") ", rest});
    QString text;
    if (!rest.isEmpty())
        text = rest.size() == message.text.size() ? message.text : blocks.copy(rest);
    return rowOf(message, texts, blocks.copy(digits), std::move(comment), std::move(text));
}

ResultRow notesRow(const Message& message, const TextTable& texts, SharedTextBlocks& blocks) {
    QString comment = trimmedShared(message.text, blocks);
    return rowOf(message, texts, lineNumber(message, blocks), comment, comment);
}

ResultRow headerRow(const Message& message, const TextTable& texts, SharedTextBlocks& blocks) {
    // The line cell is empty, yet the row keeps the message's line, so LineIndexOfRow still finds
    // it.
    return rowOf(message, texts, QString(),
                 blocks.joined({linePart(message.line, texts), message.text}), message.text);
}

ResultRow plainRow(const QString& result, const QString& comment) {
    ResultRow row;
    // Line, severity and repair keep their defaults, so LineIndexOfRow gives -1.
    row.cells = {QString(), result, QString(), comment};
    row.text = comment;
    return row;
}

} // namespace kvr
