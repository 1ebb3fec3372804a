/*
 * Turns a message into words, taking the severity and line words from the text table passed in, so
 * the same message can be exported in any table's language.
 */
#include "core/Message.h"

namespace kvr {

namespace {
constexpr qsizetype kErrorWordEntry = 63;
constexpr qsizetype kNoteWordEntry = 66;
constexpr qsizetype kLineWordEntry = 67;
} // namespace

QString severityWord(Severity severity, const TextTable& texts) {
    switch (severity) {
    case Severity::Error:
        return textAt(texts, kErrorWordEntry);
    case Severity::Note:
        return textAt(texts, kNoteWordEntry);
    case Severity::None:
        break;
    }
    return QString();
}

QString linePart(qint64 line, const TextTable& texts) {
    if (line <= 0)
        return QString();
    return QLatin1Char('(') + textAt(texts, kLineWordEntry) + QLatin1Char(' ') +
           QString::number(line) + QLatin1String(") ");
}

// Severity None leaves its field empty but keeps both separators, so the text stays in the third
// field.
QString exportForm(const Message& message, const TextTable& texts) {
    const QString severity = severityWord(message.severity, texts);
    const QString line = linePart(message.line, texts);
    QString form;
    form.reserve(message.source.size() + severity.size() + line.size() + message.text.size() +
                 2 * kMessageSeparator.size());
    form += message.source;
    form += kMessageSeparator;
    form += severity;
    form += kMessageSeparator;
    form += line;
    form += message.text;
    return form;
}

} // namespace kvr
