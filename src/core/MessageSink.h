#pragma once

#include "core/TextTable.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <atomic>
#include <memory>
#include <mutex>

namespace kvr {

/// Field separator of an analysis message.
inline const QString kMessageSeparator = QStringLiteral("|#|");

/// What a message stands for, so readers never decide by a translated text.
enum class MessageKind {
    Finding,       ///< an error or note of a check
    Closing,       ///< the closing message of a run
    Cancelled,     ///< the note that a run was cancelled
    HeaderMissing, ///< the finding that the file has no header record
};

/// One message with the severity and kind it was added with.
struct MessageEntry {
    QString text;
    QString severity;
    MessageKind kind = MessageKind::Finding;
};

/// The message list of one analysis run: an append-only list that any thread appends to and
/// readers take from their last position. Messages are built from the text table captured
/// with the sink, so they are in the language in force when the run started.
class MessageSink {
public:
    explicit MessageSink(TextTable texts = emptyTextTable());

    /// Builds source|#|severity|#|line part + text and appends it while the sink is open.
    void MeldungHinzu(const QString& source, const QString& severity, qint64 line,
                      const QString& text, MessageKind kind = MessageKind::Finding);
    /// The message string MeldungHinzu would append.
    QString format(const QString& source, const QString& severity, qint64 line,
                   const QString& text) const;

    /// Appends a built message while the sink is open.
    void append(const QString& message, const QString& severity = QString(),
                MessageKind kind = MessageKind::Finding);
    /// The messages from index on (empty when there are none).
    QStringList fetchFrom(qsizetype index) const;
    /// The messages from index on with their severities and kinds.
    QList<MessageEntry> entriesFrom(qsizetype index) const;
    /// Number of messages whose severity equals severity (ignoring case). The count stops,
    /// returning -1, once stopped() is true; it is asked before each message.
    template <typename StopTest>
    qsizetype countSeverity(QStringView severity, StopTest&& stopped) const {
        std::lock_guard lock(mutex);
        qsizetype count = 0;
        for (const Meta& meta : metas) {
            if (stopped())
                return -1;
            if (meta.severity.compare(severity, Qt::CaseInsensitive) == 0)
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
    struct Meta {
        QString severity;
        MessageKind kind;
    };
    mutable std::mutex mutex;
    QStringList messages;
    QList<Meta> metas;
};

} // namespace kvr
