#pragma once

#include "core/Message.h"
#include "core/TextTable.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>
#include <mutex>

namespace kvr {

/// The message list of one analysis run: an append-only list that any thread appends to and
/// readers take from their last position. Messages are kept as the checks made them; the text
/// table captured with the sink gives their words where they are shown or exported, so they
/// are in the language in force when the run started.
class MessageSink {
public:
    explicit MessageSink(TextTable texts = emptyTextTable());

    /// Appends a message about line (none when 0 or below) while the sink is open.
    void MeldungHinzu(const QString& source, Severity severity, qint64 line, const QString& text,
                      MessageKind kind = MessageKind::Finding, Repair repair = Repair::None);

    /// The messages from index on (empty when there are none).
    QList<Message> entriesFrom(qsizetype index) const;
    /// The messages from index on in their export form.
    QStringList fetchFrom(qsizetype index) const;
    /// Number of messages of this severity. The count stops, returning -1, once stopped() is
    /// true; it is asked before each message.
    template <typename StopTest>
    qsizetype countSeverity(Severity severity, StopTest&& stopped) const {
        std::lock_guard lock(mutex);
        qsizetype count = 0;
        for (const Message& message : messages) {
            if (stopped())
                return -1;
            if (message.severity == severity)
                ++count;
        }
        return count;
    }
    qsizetype size() const;
    void clear();

    /// A closed sink adds nothing (the results window is closed or the run was stopped).
    void setOpen(bool open) { openFlag.store(open); }
    bool isOpen() const { return openFlag.load(); }

    const TextTable& texts() const { return table; }

private:
    TextTable table;
    std::atomic<bool> openFlag = true;
    mutable std::mutex mutex;
    QList<Message> messages;
};

} // namespace kvr
