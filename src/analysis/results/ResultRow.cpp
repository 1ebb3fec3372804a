#include "analysis/results/ResultRow.h"

#include "core/MessageSink.h"
#include "core/TextHelpers.h"

namespace kvr {

namespace {

QString marker(const QString& lineWord) {
    return QLatin1Char('(') + lineWord + QLatin1Char(' ');
}

} // namespace

MessageFields splitMessage(const QString& message) {
    return {NthField(message, kMessageSeparator, 1), NthField(message, kMessageSeparator, 2),
            NthField(message, kMessageSeparator, 3)};
}

QString lineNumberOf(const QString& text, const QString& lineWord) {
    const QStringView afterMarker = NthFieldView(text, marker(lineWord), 2);
    return NthField(afterMarker, u")", 1);
}

bool isNote(const QString& severity, const MessageTexts& texts) {
    return EqualsNoCase(severity, texts.noteSeverity);
}

ResultRow resultsRow(const MessageFields& fields, const MessageTexts& texts) {
    return {fields.source, fields.severity, lineNumberOf(fields.text, texts.lineWord),
            Trim(fields.text)};
}

ResultRow notesRow(const MessageFields& fields, const MessageTexts& texts) {
    const QString line = lineNumberOf(fields.text, texts.lineWord);
    const QString linePart = marker(texts.lineWord) + line + QLatin1Char(')');
    return {fields.source, fields.severity, line, Trim(Replace(fields.text, linePart, u""))};
}

ResultRow headerRow(const MessageFields& fields) {
    return {fields.source, fields.severity, QString(), fields.text};
}

} // namespace kvr
