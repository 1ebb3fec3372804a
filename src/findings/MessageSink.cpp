/*
 * Messages from several threads are gathered and published in section order. A thread whose
 * innermost collector belongs to this sink adds to that collector without taking the lock; other
 * calls append under the mutex. A MessageBatch hands its lists over by section, and those of a
 * later section are held until the sections before it have ended. startSections comes before the
 * batches, and publishHeld releases what is still held. Readers take lists by index from Chunks
 * while writing goes on.
 */
#include "findings/MessageSink.h"

#include <algorithm>
#include <utility>

namespace kvr {

namespace {
/// The innermost collector of the running thread, if it has one.
thread_local MessageCollector* threadCollector = nullptr;
} // namespace

MessageSink::MessageSink(TextTable texts) : table(std::move(texts)) {}

void MessageSink::MeldungHinzu(QString source, Severity severity, qint64 line, QString text,
                               MessageKind kind, Repair repair, qint32 textEntry) {
    if (!isOpen())
        return;
    // A collector made for another sink is passed over, and the message goes straight into this
    // one.
    if (threadCollector && &threadCollector->sink == this) {
        SharedTextBlocks& blocks = threadCollector->blocks;
        threadCollector->add(Message{blocks.keep(std::move(source)), severity, line > 0 ? line : -1,
                                     blocks.keep(std::move(text)), kind, repair, textEntry});
        return;
    }
    std::lock_guard lock(mutex);
    messages.append(Message{std::move(source), severity, line > 0 ? line : -1, std::move(text),
                            kind, repair, textEntry});
}

void MessageSink::addAll(QList<Message> made) {
    if (made.isEmpty())
        return;
    if (threadCollector && &threadCollector->sink == this) {
        threadCollector->addAll(std::move(made));
        return;
    }
    std::lock_guard lock(mutex);
    messages.append(std::move(made));
}

// With three sections and 0 current, a batch of section 2 is held. When 0 ends, section 1 becomes
// current and its held lists are published, while 2 waits for the end of 1. A section number out
// of range or already ended is published at once.
void MessageSink::handOver(int section, QList<Message>& batch, bool last) {
    std::lock_guard lock(mutex);
    const std::size_t index = std::size_t(section);
    const bool open = section >= 0 && index < ended.size() && !ended[index];
    if (open && section != current && !batch.isEmpty())
        held[index].push_back(std::exchange(batch, {}));
    else
        messages.append(std::move(batch));
    // Callers go on filling the same list, so it is left empty on either path.
    batch.clear();
    if (open && last) {
        ended[index] = true;
        advance();
    }
}

// Runs with the mutex held. A section's held lists are published as soon as it becomes current,
// even if it is still running, since its later batches then follow directly; sections that ended
// early are passed in the same loop.
void MessageSink::advance() {
    while (std::size_t(current) < ended.size() && ended[std::size_t(current)]) {
        ++current;
        if (std::size_t(current) < held.size())
            publish(held[std::size_t(current)]);
    }
}

void MessageSink::publish(std::vector<QList<Message>>& batches) {
    for (QList<Message>& batch : batches)
        messages.append(std::move(batch));
    batches = {};
}

void MessageSink::Chunks::append(Message message) {
    // A list a reader was given stays as it is: the message starts a list of its own.
    if (chunks.empty() || lastHandedOut || !chunks.back().isDetached()) {
        chunks.emplace_back();
        // starts holds the index of each chunk's first message, so it must grow together with
        // chunks.
        starts.push_back(total);
        lastHandedOut = false;
    }
    chunks.back().append(std::move(message));
    ++total;
}

void MessageSink::Chunks::append(QList<Message> batch) {
    // An empty chunk would give two chunks the same start.
    if (batch.isEmpty())
        return;
    // The batch becomes a chunk as a whole, without moving its messages one by one.
    starts.push_back(total);
    total += batch.size();
    chunks.push_back(std::move(batch));
    lastHandedOut = false;
}

std::vector<QList<Message>> MessageSink::Chunks::from(qsizetype index) const {
    index = std::max<qsizetype>(index, 0);
    if (index >= total)
        return {};
    // Finds the last chunk starting at or before index. Chunks of 3 and 5 messages start at 0 and
    // 3, so index 4 gives chunk 1 with offset 1 and its last 4 messages. The first start is 0, so
    // the subtraction cannot go below zero.
    const std::size_t first =
        std::size_t(std::upper_bound(starts.begin(), starts.end(), index) - starts.begin()) - 1;
    std::vector<QList<Message>> lists;
    lists.reserve(chunks.size() - first);
    const qsizetype offset = index - starts[first];
    lists.push_back(offset == 0 ? chunks[first] : chunks[first].mid(offset));
    lists.insert(lists.end(), chunks.begin() + std::ptrdiff_t(first) + 1, chunks.end());
    // The result reaches to the end, so the last chunk is now with a reader and the next single
    // message must open a new one.
    lastHandedOut = true;
    return lists;
}

void MessageSink::Chunks::clear() {
    chunks.clear();
    starts.clear();
    total = 0;
    lastHandedOut = false;
}

QList<Message> MessageSink::entriesFrom(qsizetype index) const {
    const std::vector<QList<Message>> lists = listsFrom(index);
    // A single list is returned as a shared copy. Several are joined after listsFrom has let go of
    // the mutex, so writers do not wait for the copying.
    if (lists.size() == 1)
        return lists.front();
    qsizetype count = 0;
    for (const QList<Message>& list : lists)
        count += list.size();
    QList<Message> taken;
    taken.reserve(count);
    for (const QList<Message>& list : lists)
        taken.append(list);
    return taken;
}

std::vector<QList<Message>> MessageSink::listsFrom(qsizetype index) const {
    std::lock_guard lock(mutex);
    return messages.from(index);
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
    return messages.total;
}

void MessageSink::clear() {
    startSections(0);
}

// A count of 0 or less leaves no sections, and each batch handed over is then published at once.
void MessageSink::startSections(int count) {
    std::lock_guard lock(mutex);
    messages.clear();
    held.assign(std::size_t(std::max(count, 0)), {});
    ended.assign(std::size_t(std::max(count, 0)), false);
    current = 0;
}

void MessageSink::publishHeld() {
    std::lock_guard lock(mutex);
    for (std::size_t index = std::size_t(current); index < ended.size(); ++index)
        ended[index] = true;
    // The current section's lists were published on arrival, so the held ones begin after it. They
    // go out in section order, and with every section ended, later batches are appended directly.
    for (std::size_t index = std::size_t(current) + 1; index < held.size(); ++index)
        publish(held[index]);
    current = int(ended.size());
}

// The previous collector is remembered, so collectors nest on a thread and release() brings the
// outer one back. The pointer is per thread, so release() belongs on the thread that made the
// collector.
MessageCollector::MessageCollector(MessageSink& sink) : sink(sink), outer(threadCollector) {
    threadCollector = this;
}

MessageCollector::~MessageCollector() {
    release();
}

void MessageCollector::release() {
    if (released)
        return;
    released = true;
    if (threadCollector == this)
        threadCollector = outer;
}

MessageBatch::MessageBatch(MessageSink& sink, int section)
    : MessageCollector(sink), section(section) {}

MessageBatch::~MessageBatch() {
    try {
        finish();
    } catch (...) {
        // Out of memory while handing over: the section's rest is lost, the run goes on.
    }
}

void MessageBatch::add(Message message) {
    // Handing over takes the list's storage away, so room is reserved again at the start of each
    // batch.
    if (collected.isEmpty())
        collected.reserve(kSize);
    collected.append(std::move(message));
    if (collected.size() >= kSize)
        sink.handOver(section, collected, false);
}

void MessageBatch::addAll(QList<Message> made) {
    // What was collected earlier goes first, keeping the section's messages in the order they were
    // made.
    if (!collected.isEmpty())
        sink.handOver(section, collected, false);
    sink.handOver(section, made, false);
}

void MessageBatch::finish() {
    if (finished)
        return;
    finished = true;
    release();
    // This call is made even with nothing collected: it marks the section as ended, and without
    // that the later ones would stay held.
    sink.handOver(section, collected, true);
}

} // namespace kvr
