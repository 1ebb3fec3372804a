#include "core/MessageSink.h"

namespace kvr {

namespace {
constexpr qsizetype kLineWordEntry = 67;
}

MessageSink::MessageSink(TextTable texts) : table(std::move(texts)) {}

QString MessageSink::format(const QString& source, const QString& severity, qint64 line,
                            const QString& text) const {
    QString message;
    message.reserve(source.size() + severity.size() + text.size() + 24);
    message += source;
    message += kMessageSeparator;
    message += severity;
    message += kMessageSeparator;
    if (line > 0) {
        message += QLatin1Char('(');
        message += textAt(table, kLineWordEntry);
        message += QLatin1Char(' ');
        message += QString::number(line);
        message += QLatin1String(") ");
    }
    message += text;
    return message;
}

void MessageSink::MeldungHinzu(const QString& source, const QString& severity, qint64 line,
                               const QString& text, MessageKind kind) {
    if (!isOpen())
        return;
    append(format(source, severity, line, text), severity, kind);
}

void MessageSink::append(const QString& message, const QString& severity, MessageKind kind) {
    if (!isOpen())
        return;
    std::lock_guard lock(mutex);
    messages.append(message);
    metas.append({severity, kind});
}

QStringList MessageSink::fetchFrom(qsizetype index) const {
    std::lock_guard lock(mutex);
    if (index < 0)
        index = 0;
    if (index >= messages.size())
        return {};
    return messages.mid(index);
}

QList<MessageEntry> MessageSink::entriesFrom(qsizetype index) const {
    std::lock_guard lock(mutex);
    if (index < 0)
        index = 0;
    QList<MessageEntry> entries;
    if (index >= messages.size())
        return entries;
    entries.reserve(messages.size() - index);
    for (qsizetype i = index; i < messages.size(); ++i)
        entries.append({messages.at(i), metas.at(i).severity, metas.at(i).kind});
    return entries;
}

qsizetype MessageSink::size() const {
    std::lock_guard lock(mutex);
    return messages.size();
}

void MessageSink::clear() {
    std::lock_guard lock(mutex);
    messages.clear();
    metas.clear();
}

} // namespace kvr
