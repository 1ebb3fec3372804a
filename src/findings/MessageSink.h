#pragma once

#include "core/ResourceShortage.h"
#include "core/SharedTextBlocks.h"
#include "core/TextTable.h"
#include "findings/Message.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>
#include <mutex>
#include <utility>
#include <vector>

namespace kvr {

/// The message list of one analysis run: an append-only list that readers take from their
/// last position. Messages are kept as the checks made them; the text table captured with the
/// sink gives their words where they are shown or exported, so they are in the language in
/// force when the run started.
///
/// A thread that holds a MessageBatch for the sink collects its messages there and hands them
/// over in batches. Once sections are started, the list holds them in their order, each in the
/// order its thread added them: a section's messages are published once every section before
/// it has ended, so the order is the same however the threads are timed. Messages added on a
/// thread without a batch, and batches of a section that was not started, are published at
/// once.
class MessageSink {
public:
    explicit MessageSink(TextTable texts = emptyTextTable());

    /// Appends a message about line (none when 0 or below), made from text entry textEntry,
    /// while the sink is open.
    void MeldungHinzu(QString source, Severity severity, qint64 line, QString text,
                      MessageKind kind = MessageKind::Finding, Repair repair = Repair::None,
                      qint32 textEntry = kNoTextEntry);
    /// Appends messages made elsewhere (by a MessageCapture), in their order: they were made
    /// while the sink was open, and are kept as a batch keeps them. On a thread with a batch they
    /// go to the batch whole.
    void addAll(QList<Message> made);

    /// The messages from index on (empty when there are none).
    QList<Message> entriesFrom(qsizetype index) const;
    /// The messages from index on in the lists the sink keeps them in, which are shared, not
    /// copied (only a list that index cuts is).
    std::vector<QList<Message>> listsFrom(qsizetype index) const;
    /// The messages from index on in their export form.
    QStringList fetchFrom(qsizetype index) const;
    /// Number of messages of this severity. The count stops, returning -1, once stopped() is
    /// true; it is asked before each message.
    template <typename StopTest>
    qsizetype countSeverity(Severity severity, StopTest&& stopped) const {
        std::lock_guard lock(mutex);
        qsizetype count = 0;
        for (const QList<Message>& chunk : messages.chunks)
            for (const Message& message : chunk) {
                if (stopped())
                    return -1;
                if (message.severity == severity)
                    ++count;
            }
        return count;
    }
    qsizetype size() const;
    /// Removes every message.
    void clear();
    /// Removes every message; the list then holds count sections (0 to count - 1) in order.
    void startSections(int count);
    /// Ends every section and publishes the messages that wait for an earlier section that
    /// never ended (its thread never ran), in section order.
    void publishHeld();

    /// A closed sink adds nothing (the results window is closed or the run was stopped).
    void setOpen(bool open) { openFlag.store(open); }
    bool isOpen() const { return openFlag.load(); }

    const TextTable& texts() const { return table; }

private:
    friend class MessageBatch;
    friend class MessageCapture;

    /// Takes a batch of a section, and ends the section when last is set.
    void handOver(int section, QList<Message>& batch, bool last);
    /// Moves past every ended section from the current one on, publishing what each next one
    /// holds.
    void advance();
    /// Appends the held batches of a section to the list.
    void publish(std::vector<QList<Message>>& batches);

    TextTable table;
    std::atomic<bool> openFlag = true;
    mutable std::mutex mutex;
    /// The published messages, kept as the batches they came in: publishing a batch moves no
    /// message.
    struct Chunks {
        std::vector<QList<Message>> chunks;
        /// The position of each chunk's first message in the whole list.
        std::vector<qsizetype> starts;
        qsizetype total = 0;
        /// The last chunk went to a reader: an append starts a chunk of its own, since the
        /// reader may be dropping its copy on its own thread.
        mutable bool lastHandedOut = false;

        void append(Message message);
        void append(QList<Message> batch);
        std::vector<QList<Message>> from(qsizetype index) const;
        void clear();
    };
    Chunks messages;
    /// Per section: the batches that wait for an earlier section, and whether it has ended.
    std::vector<std::vector<QList<Message>>> held;
    std::vector<bool> ended;
    /// The first section that has not ended; its batches are published as they come.
    int current = 0;
};

/// Where the messages of one thread go while it holds a collector for a sink: the sink's
/// MeldungHinzu on that thread adds to the innermost collector made there, which keeps the
/// texts only its messages hold in shared blocks.
class MessageCollector {
public:
    MessageCollector(const MessageCollector&) = delete;
    MessageCollector& operator=(const MessageCollector&) = delete;

protected:
    explicit MessageCollector(MessageSink& sink);
    ~MessageCollector();
    /// Stops collecting: later messages of the thread go where they went before.
    void release();

    virtual void add(Message message) = 0;
    virtual void addAll(QList<Message> made) = 0;

    MessageSink& sink;

private:
    friend class MessageSink;
    SharedTextBlocks blocks;
    MessageCollector* outer;
    bool released = false;
};

/// The messages one thread adds to a sink, collected without the sink's lock and handed over
/// every kSize messages and at the end of the section. While it lives (until finish()), the
/// sink's MeldungHinzu on its thread adds to it; a batch made on the thread meanwhile takes over
/// until it finishes.
class MessageBatch final : public MessageCollector {
public:
    static constexpr qsizetype kSize = 256;

    MessageBatch(MessageSink& sink, int section);
    /// Finishes the section when finish() was not called.
    ~MessageBatch();

    /// Hands over the rest and ends the section; later messages of the thread go to the sink
    /// directly.
    void finish();

private:
    void add(Message message) override;
    void addAll(QList<Message> made) override;

    const int section;
    QList<Message> collected;
    bool finished = false;
};

/// The messages one part of a thread's work adds to a sink on a helper thread, kept in their
/// order until the thread that owns the part takes them (and passes them to
/// MessageSink::addAll). While the sink is closed nothing is kept.
class MessageCapture final : public MessageCollector {
public:
    explicit MessageCapture(MessageSink& sink) : MessageCollector(sink) {}
    ~MessageCapture() { release(); }

    /// The messages kept so far, without room to spare; the capture goes on empty.
    QList<Message> take() {
        squeezeOrKeep(kept);
        return std::exchange(kept, {});
    }

private:
    void add(Message message) override { kept.append(std::move(message)); }
    void addAll(QList<Message> made) override { kept.append(std::move(made)); }

    QList<Message> kept;
};

} // namespace kvr
