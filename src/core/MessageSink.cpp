#include "core/MessageSink.h"

namespace kvr {

MessageSink::MessageSink(TextTable texts) : table(std::move(texts)) {}

void MessageSink::MeldungHinzu(const QString& source, Severity severity, qint64 line,
                               const QString& text, MessageKind kind, Repair repair) {
    if (!isOpen())
        return;
    Message message{source, severity, line > 0 ? line : -1, text, kind, repair};
    std::lock_guard lock(mutex);
    messages.append(std::move(message));
}

QList<Message> MessageSink::entriesFrom(qsizetype index) const {
    std::lock_guard lock(mutex);
    if (index < 0)
        index = 0;
    if (index >= messages.size())
        return {};
    return messages.mid(index);
}

QStringList MessageSink::fetchFrom(qsizetype index) const {
    const QList<Message> taken = entriesFrom(index);
    QStringList forms;
    forms.reserve(taken.size());
    for (const Message& message : taken)
        forms.append(exportForm(message, table));
    return forms;
}

qsizetype MessageSink::size() const {
    std::lock_guard lock(mutex);
    return messages.size();
}

void MessageSink::clear() {
    std::lock_guard lock(mutex);
    messages.clear();
}

} // namespace kvr
