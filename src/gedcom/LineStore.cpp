/*
 * Builds, copies and edits a list of text lines held as packed 64-bit entries, each a span of one
 * shared buffer or the index of an owned string. Making a store from a list fills the buffer;
 * edits leave the buffer alone and either point an entry at an owned string or narrow its span.
 * Replacements that keep the number of lines go through putLines, the others build a new entry
 * array. The allocation probe runs ahead of the allocations, so a failure it throws comes before
 * any line changes.
 */
#include "gedcom/LineStore.h"

#include "core/TestProbe.h"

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

} // namespace

void setLineStoreAllocationProbe(std::function<void()> probe) {
    allocationProbe().set(std::move(probe));
}

void probeEditAllocation() {
    probeAllocation();
}

// Two passes: the first sizes the buffer and the owned lines, the second fills them. Lines of 6
// and 8 units become span(0, 6) and span(6, 8).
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
    probeAllocation();
    Entries entries(list.size());
    probeAllocation();
    ownedLines_.reserve(longLines);
    ownedLines_.resize(longLines);
    qsizetype k = 0;
    qsizetype slot = 0;
    for (const QString& line : list) {
        if (line.size() > kMaxSpanLength) {
            ownedLines_.element(slot) = line;
            entries.element(k++) = owned(slot++);
            continue;
        }
        // The buffer's size is this line's offset only until the line is appended, so the entry is
        // made first.
        entries.element(k++) = span(buffer_.size(), line.size());
        buffer_.append(line);
    }
    entries_ = std::move(entries);
}

// The parts are taken as they are: spans must lie within buffer, and owned entries must index
// ownedLines.
LineStore LineStore::adopt(QString buffer, QList<Entry> entries, QList<QString> ownedLines) {
    LineStore store;
    store.buffer_ = std::move(buffer);
    store.entries_ = Entries::adopt(std::move(entries));
    store.ownedLines_ = OwnedLines::adopt(std::move(ownedLines));
    return store;
}

QString LineStore::text(qsizetype index) const {
    const Entry entry = entries_[index];
    return isOwned(entry) ? ownedLines_[offsetOf(entry)] : viewOf(entry).toString();
}

QStringList LineStore::toStringList() const {
    QStringList list;
    list.reserve(size());
    for (const QStringView line : *this)
        list.append(line.toString());
    return list;
}

// Only the entries are copied; their offsets and owned indexes still hold because the part takes
// the whole buffer and all owned lines. Its ownedLineCount can therefore count lines it does not
// show.
LineStore LineStore::mid(qsizetype first, qsizetype count) const {
    const qsizetype taken = count < 0 ? size() - first : count;
    LineStore part;
    probeAllocation();
    Entries entries(taken);
    for (qsizetype k = 0; k < taken; ++k)
        entries.element(k) = entries_[first + k];
    part.entries_ = std::move(entries);
    part.buffer_ = buffer_;
    part.ownedLines_ = ownedLines_;
    return part;
}

LineStore LineStore::without(const std::vector<qint64>& omitted) const {
    LineStore part;
    probeAllocation();
    Entries entries(entries_.size() - qsizetype(omitted.size()));
    qsizetype at = 0;
    std::size_t next = 0;
    for (qsizetype i = 0; i < entries_.size(); ++i) {
        if (next < omitted.size() && omitted[next] == i) {
            ++next;
            continue;
        }
        entries.element(at++) = entries_[i];
    }
    part.entries_ = std::move(entries);
    part.buffer_ = buffer_;
    part.ownedLines_ = ownedLines_;
    return part;
}

// An owned line keeps its index and only its string changes, so its entry is not written. putLines
// counts slots and picks blocks by the same rule.
void LineStore::putLine(qsizetype index, const QString& text, qsizetype& slot) {
    const Entry entry = entries_[index];
    if (isOwned(entry)) {
        ownedLines_.element(offsetOf(entry)) = text;
        return;
    }
    ownedLines_.element(slot) = text;
    entries_.element(index) = owned(slot++);
}

template <typename IndexAt> void LineStore::putLines(IndexAt indexAt, const QStringList& texts) {
    const qsizetype count = texts.size();
    qsizetype added = 0;
    // Only lines still held as spans take a new slot: replacing 3 lines of which 1 is owned adds
    // 2.
    for (qsizetype k = 0; k < count; ++k)
        added += !isOwned(entries_[indexAt(k)]);
    const qsizetype slot = ownedLines_.size();
    probeAllocation();
    ownedLines_.reserve(slot + added);
    // The blocks written to, each made the store's own once.
    qsizetype ownedBlock = -1;
    qsizetype entryBlock = -1;
    for (qsizetype k = 0; k < count; ++k) {
        const qsizetype index = indexAt(k);
        const Entry entry = entries_[index];
        if (isOwned(entry)) {
            const qsizetype at = offsetOf(entry);
            // Owned indexes need not ascend with the lines, so an owned block may come up again
            // here; an entry block comes up once.
            if (at / OwnedLines::kBlockSize != ownedBlock) {
                ownedBlock = at / OwnedLines::kBlockSize;
                probeAllocation();
                ownedLines_.makeOwn(at, at + 1);
            }
        } else if (index / Entries::kBlockSize != entryBlock) {
            entryBlock = index / Entries::kBlockSize;
            probeAllocation();
            entries_.makeOwn(index, index + 1);
        }
    }
    ownedLines_.resize(slot + added);
    qsizetype next = slot;
    for (qsizetype k = 0; k < count; ++k)
        putLine(indexAt(k), texts.at(k), next);
}

void LineStore::replace(qsizetype index, const QString& text) {
    putLines([index](qsizetype) { return index; }, QStringList{text});
}

void LineStore::replaceAt(const QList<qsizetype>& indexes, const QStringList& texts) {
    putLines([&indexes](qsizetype k) { return indexes.at(k); }, texts);
}

void LineStore::replace(qsizetype first, qsizetype count, const QStringList& texts) {
    if (count == texts.size()) {
        putLines([first](qsizetype k) { return first + k; }, texts);
        return;
    }
    // Another number of lines: the entries are made anew beside the old ones.
    const qsizetype total = size() - count + texts.size();
    probeAllocation();
    Entries entries(total);
    // A removal adds no line: the owned lines stay shared with the store's copies.
    const qsizetype slot = ownedLines_.size();
    if (!texts.isEmpty()) {
        probeAllocation();
        ownedLines_.reserve(slot + texts.size());
    }
    // Strings of replaced owned lines stay in place, as taking them out would shift the indexes
    // other entries hold.
    ownedLines_.resize(slot + texts.size());
    qsizetype out = 0;
    for (qsizetype i = 0; i < first; ++i)
        entries.element(out++) = entries_[i];
    for (qsizetype k = 0; k < texts.size(); ++k) {
        ownedLines_.element(slot + k) = texts.at(k);
        entries.element(out++) = owned(slot + k);
    }
    for (qsizetype i = first + count; i < size(); ++i)
        entries.element(out++) = entries_[i];
    // Comes last, as the copying loops and size() still read the old entries.
    entries_ = std::move(entries);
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
    const Entry entry = entries_[index];
    if (isOwned(entry)) {
        const qsizetype at = offsetOf(entry);
        probeAllocation();
        ownedLines_.makeOwn(at, at + 1);
        // A line shared with another store is copied by the removal, which checks its block.
        ownedLines_.element(at).remove(0, units);
        return;
    }
    probeAllocation();
    entries_.makeOwn(index, index + 1);
    const qsizetype length = qsizetype(entry >> kOffsetBits);
    // Clamped because a negative length would read as a huge one or as kOwned. Dropping 4 units of
    // span(100, 10) gives span(104, 6).
    const qsizetype dropped = qMin(units, length);
    entries_.element(index) = span(offsetOf(entry) + dropped, length - dropped);
}

bool operator==(const LineStore& a, const LineStore& b) {
    // Copies share their blocks until one is edited: then nothing needs comparing.
    if (a.entries_.isSharedWith(b.entries_) && a.buffer_.constData() == b.buffer_.constData() &&
        a.ownedLines_.isSharedWith(b.ownedLines_))
        return true;
    if (a.size() != b.size())
        return false;
    // Text is compared, not storage: a span equals an owned line with the same units.
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a.at(i) != b.at(i))
            return false;
    }
    return true;
}

} // namespace kvr
