#include "analysis/results/ResultRow.h"

#include "core/TextHelpers.h"

namespace kvr {

namespace {

QString marker(const QString& lineWord) {
    return QLatin1Char('(') + lineWord + QLatin1Char(' ');
}

QString lineNumber(const Message& message) {
    return message.line > 0 ? QString::number(message.line) : QString();
}

} // namespace

QString lineNumberOf(const QString& text, const QString& lineWord) {
    const QStringView afterMarker = NthFieldView(text, marker(lineWord), 2);
    return NthField(afterMarker, u")", 1);
}

ResultRow resultsRow(const Message& message, const TextTable& texts) {
    return {message.source, severityWord(message.severity, texts), lineNumber(message),
            Trim(linePart(message.line, texts) + message.text)};
}

ResultRow notesRow(const Message& message, const TextTable& texts) {
    return {message.source, severityWord(message.severity, texts), lineNumber(message),
            Trim(message.text)};
}

ResultRow headerRow(const Message& message, const TextTable& texts) {
    return {message.source, severityWord(message.severity, texts), QString(),
            linePart(message.line, texts) + message.text};
}

} // namespace kvr
