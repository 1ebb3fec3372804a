#pragma once

#include "core/BlockArray.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <iterator>
#include <vector>

namespace kvr {

/// The lines of a file: the decoded text in one UTF-16 buffer with an 8-byte entry per line
/// (its offset and length in the buffer), and edited lines as owned strings beside it. A line is
/// read in constant time as a view. Copies share the buffer, the entries and the edited lines,
/// the entries and the edited lines in blocks (BlockArray): an edit makes its own only the
/// blocks it writes to, so a copy taken before never sees it, and an edit of a few lines costs
/// a few blocks however many lines the store holds and however many copies share it.
///
/// Each edit is whole or none: it makes every allocation it needs first, each checked, and only
/// then changes the store, by steps that cannot fail. An allocation that fails throws
/// std::bad_alloc and leaves the store as it was.
class LineStore {
public:
    /// One line: a span of the buffer, or (with the length kOwned) the index of an owned line.
    using Entry = quint64;
    /// The longest line a span holds; a longer one is kept as an owned line.
    static constexpr qsizetype kMaxSpanLength = (qsizetype(1) << 24) - 2;

    LineStore() = default;
    /// The lines of list, copied into one buffer.
    LineStore(const QStringList& list);
    LineStore(std::initializer_list<QString> list) : LineStore(QStringList(list)) {}

    /// The entry of the line at offset in the buffer with length units; length must not exceed
    /// kMaxSpanLength.
    static constexpr Entry span(qsizetype offset, qsizetype length) {
        return Entry(offset) | (Entry(length) << kOffsetBits);
    }
    /// The entry of owned line index.
    static constexpr Entry owned(qsizetype index) {
        return Entry(index) | (Entry(kOwned) << kOffsetBits);
    }
    static constexpr bool isOwned(Entry entry) { return (entry >> kOffsetBits) == kOwned; }
    static constexpr qsizetype offsetOf(Entry entry) { return qsizetype(entry & kOffsetMask); }
    /// Takes buffer, the entries of the lines in it and the owned lines they refer to.
    static LineStore adopt(QString buffer, QList<Entry> entries, QList<QString> ownedLines);

    qsizetype size() const { return entries_.size(); }
    qsizetype count() const { return entries_.size(); }
    bool isEmpty() const { return entries_.size() == 0; }

    /// Line index; index must lie in 0 to size() - 1. The view is valid until the store or the
    /// line is changed.
    QStringView at(qsizetype index) const { return viewOf(entries_[index]); }
    QStringView operator[](qsizetype index) const { return at(index); }
    QStringView first() const { return at(0); }
    QStringView last() const { return at(size() - 1); }

    class const_iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = QStringView;
        using difference_type = qsizetype;
        using pointer = void;
        using reference = QStringView;

        const_iterator() = default;
        const_iterator(const LineStore* store, qsizetype index) : store_(store), index_(index) {}
        QStringView operator*() const { return store_->at(index_); }
        const_iterator& operator++() {
            ++index_;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++index_;
            return before;
        }
        const_iterator& operator+=(qsizetype n) {
            index_ += n;
            return *this;
        }
        qsizetype operator-(const const_iterator& other) const { return index_ - other.index_; }
        bool operator==(const const_iterator& other) const { return index_ == other.index_; }
        bool operator!=(const const_iterator& other) const { return index_ != other.index_; }

    private:
        const LineStore* store_ = nullptr;
        qsizetype index_ = 0;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

    /// The number of lines kept as strings of their own beside the buffer (edited lines and
    /// lines too long for a span).
    qsizetype ownedLineCount() const { return ownedLines_.size(); }

    /// Line index as a string: an edited line shares its data, a line of the buffer is copied.
    QString text(qsizetype index) const;

    QStringList toStringList() const;
    /// The lines from first, count of them (to the end when count is -1), as a store that
    /// shares the buffer.
    LineStore mid(qsizetype first, qsizetype count = -1) const;
    /// The lines except those at omitted (ascending), in their order, sharing the buffer and the
    /// edited lines.
    LineStore without(const std::vector<qint64>& omitted) const;

    // Edits; indexes and ranges must lie within the lines.
    void replace(qsizetype index, const QString& text);
    /// Replaces count lines from first by texts, which may hold another number of lines.
    void replace(qsizetype first, qsizetype count, const QStringList& texts);
    /// Replaces line indexes.at(k) by texts.at(k) for each k; indexes ascend, as many as texts.
    void replaceAt(const QList<qsizetype>& indexes, const QStringList& texts);
    void insert(qsizetype at, const QStringList& texts);
    void remove(qsizetype first, qsizetype count);
    /// Drops the first units of line index (no more than its length), without copying a line
    /// held in the buffer.
    void dropFront(qsizetype index, qsizetype units);

    friend bool operator==(const LineStore& a, const LineStore& b);
    friend bool operator!=(const LineStore& a, const LineStore& b) { return !(a == b); }

private:
    static constexpr int kOffsetBits = 40;
    static constexpr Entry kOffsetMask = (Entry(1) << kOffsetBits) - 1;
    static constexpr Entry kOwned = (Entry(1) << 24) - 1;

    /// Entries in blocks of 512 KB, owned lines in blocks of 24 KB.
    using Entries = BlockArray<Entry, 16>;
    using OwnedLines = BlockArray<QString, 10>;

    QStringView viewOf(Entry entry) const {
        if (isOwned(entry))
            return ownedLines_[offsetOf(entry)];
        return QStringView(buffer_.constData() + offsetOf(entry), qsizetype(entry >> kOffsetBits));
    }
    /// Replaces line indexAt(k) by texts.at(k) for each k (the indexes ascending), as many as
    /// texts: makes every block it writes to its own and the owned lines it adds, each
    /// allocation checked, then writes them.
    template <typename IndexAt> void putLines(IndexAt indexAt, const QStringList& texts);
    /// Replaces line index by text within the room made, taking the owned line slot (and moving
    /// slot on) for a span; cannot fail.
    void putLine(qsizetype index, const QString& text, qsizetype& slot);

    QString buffer_;
    Entries entries_;
    OwnedLines ownedLines_;
};

/// Tests: called before each allocation that the making or an edit of a store makes, and where
/// the outline and the index that follow an edit allocate (probeEditAllocation); an exception it
/// throws is that allocation's failure. An empty function removes it.
void setLineStoreAllocationProbe(std::function<void()> probe);
/// Calls the probe of setLineStoreAllocationProbe, where one is set.
void probeEditAllocation();

} // namespace kvr
