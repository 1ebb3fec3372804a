#include "gedcom/LineStore.h"

#include "core/TestProbe.h"

#include <algorithm>
#include <new>

namespace kvr {

namespace {

TestProbe<std::function<void()>>& allocationProbe() {
    static TestProbe<std::function<void()>> probe;
    return probe;
}

/// Tests' probe, where one is set, before an allocation of a store.
void probeAllocation() {
    allocationProbe()();
}

/// list detached with room for size elements: where it is shared or too small, a copy in a
/// block seen to be had (one that grows takes half as much again, so that a run of edits
/// allocates rarely); the list stays as it was when that block cannot be had. A list that grows
/// then grows by resize, which checks a block it must still get (its room may lie before its
/// first element), so that no later write allocates.
template <typename T> void makeRoom(QList<T>& list, qsizetype size) {
    if (list.isDetached() && size <= list.capacity())
        return;
    probeAllocation();
    const qsizetype wanted =
        size > list.size() ? std::max(size, list.size() + list.size() / 2) : list.size();
    QList<T> room;
    room.reserve(wanted);
    if (room.capacity() < wanted)
        throw std::bad_alloc();
    room.append(std::move(list));
    list.swap(room);
}

} // namespace

void setLineStoreAllocationProbe(std::function<void()> probe) {
    allocationProbe().set(std::move(probe));
}

LineStore::LineStore(const QStringList& list) {
    qsizetype units = 0;
    qsizetype longLines = 0;
    for (const QString& line : list) {
        if (line.size() <= kMaxSpanLength)
            units += line.size();
        else
            ++longLines;
    }
    probeAllocation();
    buffer_.reserve(units);
    makeRoom(entries_, list.size());
    makeRoom(ownedLines_, longLines);
    for (const QString& line : list) {
        if (line.size() > kMaxSpanLength) {
            ownedLines_.append(line);
            entries_.append(owned(ownedLines_.size() - 1));
            continue;
        }
        entries_.append(span(buffer_.size(), line.size()));
        buffer_.append(line);
    }
}

LineStore LineStore::adopt(QString buffer, QList<Entry> entries, QList<QString> ownedLines) {
    LineStore store;
    store.buffer_ = std::move(buffer);
    store.entries_ = std::move(entries);
    store.ownedLines_ = std::move(ownedLines);
    return store;
}

QString LineStore::text(qsizetype index) const {
    const Entry entry = entries_.at(index);
    return isOwned(entry) ? ownedLines_.at(offsetOf(entry)) : viewOf(entry).toString();
}

QStringList LineStore::toStringList() const {
    QStringList list;
    list.reserve(size());
    for (const QStringView line : *this)
        list.append(line.toString());
    return list;
}

LineStore LineStore::mid(qsizetype first, qsizetype count) const {
    const qsizetype taken = count < 0 ? size() - first : count;
    LineStore part;
    makeRoom(part.entries_, taken);
    part.entries_.resize(taken);
    std::copy_n(entries_.cbegin() + first, taken, part.entries_.begin());
    part.buffer_ = buffer_;
    part.ownedLines_ = ownedLines_;
    return part;
}

LineStore LineStore::without(const std::vector<qint64>& omitted) const {
    LineStore part;
    makeRoom(part.entries_, entries_.size() - qsizetype(omitted.size()));
    // The runs of lines between the omitted ones, each copied at once.
    qsizetype from = 0;
    const auto copyUpTo = [&](qsizetype end) {
        if (end > from)
            part.entries_.append(entries_.cbegin() + from, entries_.cbegin() + end);
    };
    for (const qint64 index : omitted) {
        copyUpTo(qsizetype(index));
        from = qsizetype(index) + 1;
    }
    copyUpTo(entries_.size());
    part.buffer_ = buffer_;
    part.ownedLines_ = ownedLines_;
    return part;
}

qsizetype LineStore::addOwnedLines(qsizetype added) {
    makeRoom(ownedLines_, ownedLines_.size() + added);
    const qsizetype slot = ownedLines_.size();
    ownedLines_.resize(slot + added);
    return slot;
}

qsizetype LineStore::prepareReplacements(qsizetype added) {
    const qsizetype slot = addOwnedLines(added);
    try {
        makeRoom(entries_, entries_.size());
    } catch (...) {
        ownedLines_.resize(slot);
        throw;
    }
    return slot;
}

qsizetype LineStore::spansAmong(qsizetype first, qsizetype count) const {
    return std::count_if(entries_.cbegin() + first, entries_.cbegin() + first + count,
                         [](Entry entry) { return !isOwned(entry); });
}

void LineStore::putLine(qsizetype index, const QString& text, qsizetype& slot) {
    const Entry entry = entries_.at(index);
    if (isOwned(entry)) {
        ownedLines_[offsetOf(entry)] = text;
        return;
    }
    ownedLines_[slot] = text;
    entries_[index] = owned(slot++);
}

void LineStore::replace(qsizetype index, const QString& text) {
    qsizetype slot = prepareReplacements(spansAmong(index, 1));
    putLine(index, text, slot);
}

void LineStore::replaceAt(const QList<qsizetype>& indexes, const QStringList& texts) {
    const qsizetype added = std::count_if(indexes.cbegin(), indexes.cend(),
                                          [this](qsizetype i) { return !isOwned(entries_.at(i)); });
    qsizetype slot = prepareReplacements(added);
    for (qsizetype k = 0; k < indexes.size(); ++k)
        putLine(indexes.at(k), texts.at(k), slot);
}

void LineStore::replace(qsizetype first, qsizetype count, const QStringList& texts) {
    if (count == texts.size()) {
        qsizetype slot = prepareReplacements(spansAmong(first, count));
        for (qsizetype k = 0; k < count; ++k)
            putLine(first + k, texts.at(k), slot);
        return;
    }
    // Another number of lines: the entries are made anew beside the old ones.
    QList<Entry> entries;
    makeRoom(entries, size() - count + texts.size());
    entries.resize(size() - count + texts.size());
    // A removal adds no line: the owned lines stay shared with the store's copies.
    qsizetype slot = texts.isEmpty() ? 0 : addOwnedLines(texts.size());
    auto out = std::copy_n(entries_.cbegin(), first, entries.begin());
    for (const QString& text : texts) {
        ownedLines_[slot] = text;
        *out++ = owned(slot++);
    }
    std::copy(entries_.cbegin() + first + count, entries_.cend(), out);
    entries_.swap(entries);
}

void LineStore::insert(qsizetype at, const QStringList& texts) {
    replace(at, 0, texts);
}

void LineStore::remove(qsizetype first, qsizetype count) {
    replace(first, count, {});
}

void LineStore::dropFront(qsizetype index, qsizetype units) {
    if (units <= 0)
        return;
    const Entry entry = entries_.at(index);
    if (isOwned(entry)) {
        makeRoom(ownedLines_, ownedLines_.size());
        // A line shared with another store is copied by the removal, which checks its block.
        ownedLines_[offsetOf(entry)].remove(0, units);
        return;
    }
    makeRoom(entries_, entries_.size());
    const qsizetype length = qsizetype(entry >> kOffsetBits);
    const qsizetype dropped = qMin(units, length);
    entries_[index] = span(offsetOf(entry) + dropped, length - dropped);
}

bool operator==(const LineStore& a, const LineStore& b) {
    // Copies share their blocks until one is edited: then nothing needs comparing.
    if (a.entries_.constData() == b.entries_.constData() &&
        a.buffer_.constData() == b.buffer_.constData() &&
        a.ownedLines_.constData() == b.ownedLines_.constData())
        return true;
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a.at(i) != b.at(i))
            return false;
    }
    return true;
}

} // namespace kvr
