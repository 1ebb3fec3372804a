/*
 * Gathers the messages of several threads into one list ordered by section. A thread with a
 * MessageBatch for this sink collects locally and hands over blocks; without one it appends
 * directly under the mutex. Blocks of the current section join the list at once, those of later
 * sections are held until the sections before them have ended.
 */
#include "core/MessageSink.h"

#include <algorithm>

namespace kvr {

namespace {
/// The batch of the running thread, if it has one.
thread_local MessageBatch* threadBatch = nullptr;
} // namespace

MessageSink::MessageSink(TextTable texts) : table(std::move(texts)) {}

void MessageSink::MeldungHinzu(const QString& source, Severity severity, qint64 line,
                               const QString& text, MessageKind kind, Repair repair) {
    if (!isOpen())
        return;
    Message message{source, severity, line > 0 ? line : -1, text, kind, repair};
    // A batch opened for another sink must not take this message, hence the comparison.
    if (threadBatch && &threadBatch->sink == this) {
        threadBatch->add(std::move(message));
        return;
    }
    std::lock_guard lock(mutex);
    messages.append(std::move(message));
}

// A section that is out of range or has already ended is not held back: its block joins the list
// on arrival.
void MessageSink::handOver(int section, QList<Message>& batch, bool last) {
    std::lock_guard lock(mutex);
    const std::size_t index = std::size_t(section);
    const bool open = section >= 0 && index < ended.size() && !ended[index];
    if (open && section != current)
        held[index].append(std::move(batch));
    else
        messages.append(std::move(batch));
    batch.clear();
    if (open && last) {
        ended[index] = true;
        advance();
    }
}

void MessageSink::advance() {
    while (std::size_t(current) < ended.size() && ended[std::size_t(current)]) {
        // With sections 0 and 1 ended and 2 running, current goes from 0 to 2 and the held blocks
        // of 1, then 2, are published. Section 2's must go out now, as its next blocks are
        // appended directly.
        ++current;
        if (std::size_t(current) < held.size()) {
            messages.append(std::move(held[std::size_t(current)]));
            held[std::size_t(current)] = {};
        }
    }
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
    startSections(0);
}

// With count 0 every section is out of range, so blocks are listed in order of arrival.
void MessageSink::startSections(int count) {
    std::lock_guard lock(mutex);
    messages.clear();
    held.assign(std::size_t(std::max(count, 0)), {});
    ended.assign(std::size_t(std::max(count, 0)), false);
    current = 0;
}

void MessageSink::publishHeld() {
    std::lock_guard lock(mutex);
    // Marked as ended, a section that hands over later appends directly instead of being held for
    // good.
    for (std::size_t index = std::size_t(current); index < ended.size(); ++index)
        ended[index] = true;
    for (std::size_t index = std::size_t(current) + 1; index < held.size(); ++index) {
        messages.append(std::move(held[index]));
        held[index] = {};
    }
    current = int(ended.size());
}

MessageBatch::MessageBatch(MessageSink& sink, int section)
    : sink(sink), section(section), outer(threadBatch) {
    threadBatch = this;
}

MessageBatch::~MessageBatch() {
    try {
        finish();
    } catch (...) {
        // Out of memory while handing over: the section's rest is lost, the run goes on.
    }
}

void MessageBatch::add(Message message) {
    collected.append(std::move(message));
    if (collected.size() >= kSize)
        sink.handOver(section, collected, false);
}

void MessageBatch::finish() {
    if (finished)
        return;
    // Set before the hand-over, so the destructor does not repeat one that threw.
    finished = true;
    if (threadBatch == this)
        threadBatch = outer;
    sink.handOver(section, collected, true);
}

} // namespace kvr
