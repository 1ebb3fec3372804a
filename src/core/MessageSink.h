#pragma once

#include "core/TextTable.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>
#include <mutex>

namespace kvr {

/// Field separator of an analysis message.
inline const QString kMessageSeparator = QStringLiteral("|#|");

/// The message list of one analysis run: an append-only list that any thread appends to and
/// readers take from their last position. Messages are built from the text table captured
/// with the sink, so they are in the language in force when the run started.
class MessageSink {
public:
    explicit MessageSink(TextTable texts = emptyTextTable());

    /// Builds source|#|severity|#|line part + text and appends it while the sink is open.
    void MeldungHinzu(const QString& source, const QString& severity, qint64 line,
                      const QString& text);
    /// The message string MeldungHinzu would append.
    QString format(const QString& source, const QString& severity, qint64 line,
                   const QString& text) const;

    /// Appends a built message while the sink is open.
    void append(const QString& message);
    /// The messages from index on (empty when there are none).
    QStringList fetchFrom(qsizetype index) const;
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
    QStringList messages;
};

} // namespace kvr

namespace VariablenUndMethoden {

/// Binds the sink that MeldungHinzu appends to (the current run's; null unbinds).
void bindMessageSink(std::shared_ptr<kvr::MessageSink> sink);
std::shared_ptr<kvr::MessageSink> boundMessageSink();

/// Appends one analysis message to the bound sink while the results window is open.
void MeldungHinzu(const QString& source, const QString& severity, qint64 line, const QString& text);

} // namespace VariablenUndMethoden
