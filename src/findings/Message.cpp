/*
 * A message becomes its export string here, with its words looked up in the table passed in.
 * exportForm joins the results of severityWord and linePart; when these are empty the separators
 * stay, so the fields keep their positions.
 */
#include "findings/Message.h"

#include "core/TextEntries.h"
namespace kvr {

namespace {} // namespace

QString severityWord(Severity severity, const TextTable& texts) {
    switch (severity) {
    case Severity::Error:
        return textAt(texts, entry::kSeverityError);
    case Severity::Note:
        return textAt(texts, entry::kSeverityNote);
    case Severity::None:
        break;
    }
    return QString();
}

QString linePart(qint64 line, const TextTable& texts) {
    // Both 0 and -1 count as no line.
    if (line <= 0)
        return QString();
    return QLatin1Char('(') + textAt(texts, entry::kLine) + QLatin1Char(' ') +
           QString::number(line) + QLatin1String(") ");
}

QString exportForm(const Message& message, const TextTable& texts) {
    const QString severity = severityWord(message.severity, texts);
    const QString line = linePart(message.line, texts);
    QString form;
    // The reserved size is the exact final length, so the appends need no further allocation.
    // Source A and text B with neither severity nor line give A|#||#|B.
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
